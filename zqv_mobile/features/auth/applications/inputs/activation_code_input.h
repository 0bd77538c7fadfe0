#pragma once

#include "features/auth/applications/inputs/form_input.h"

namespace zqv {

/// The code's shape is enforced while typing, not here.
struct ActivationCodeInput : FormInput<ActivationCodeInput> {
    static constexpr const char* typeName = "ActivationCodeInput";
    static std::optional<QString> validator(const QString& value)
    {
        if (value.isEmpty())
            return QStringLiteral("is required");
        return std::nullopt;
    }
};

} // namespace zqv
