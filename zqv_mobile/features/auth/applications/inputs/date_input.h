#pragma once

#include "features/auth/applications/inputs/form_input.h"

namespace zqv {

/// The text is not parsed; the patient-profile form writes it as "MM/dd/yyyy".
struct DateInput : FormInput<DateInput> {
    static constexpr const char* typeName = "DateInput";
    static std::optional<QString> validator(const QString& value)
    {
        if (value.isEmpty())
            return QStringLiteral("is required");
        return std::nullopt;
    }
};

} // namespace zqv
