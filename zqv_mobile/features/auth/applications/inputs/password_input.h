#pragma once

#include "features/auth/applications/inputs/form_input.h"

namespace zqv {

/// Never printed: its text form shows *** in place of the value.
struct PasswordInput : FormInput<PasswordInput> {
    static constexpr const char* typeName = "PasswordInput";
    static constexpr bool secret = true;
    static std::optional<QString> validator(const QString& value)
    {
        if (value.isEmpty())
            return QStringLiteral("form.password.error.empty");
        return std::nullopt;
    }
};

} // namespace zqv
