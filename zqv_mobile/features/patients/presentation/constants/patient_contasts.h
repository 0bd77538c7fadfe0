#pragma once

#include <QString>

namespace zqv {

/// Formats shared by the patient screens.
struct PatientContasts {
    /// Birth dates, as the list rows and the details header show them.
    static constexpr QLatin1StringView dobFormat { "MM/dd/yyyy" };
};

} // namespace zqv
