/*
 * Checks a form's e-mail text and names its error by translation key.
 */
#pragma once

#include "features/auth/applications/inputs/email_syntax.h"
#include "features/auth/applications/inputs/form_input.h"

namespace zqv {

struct EmailInput : FormInput<EmailInput> {
    static constexpr const char* typeName = "EmailInput";
    static std::optional<QString> validator(const QString& value)
    {
        // Tested first, since an empty text also fails the syntax check and would be reported as
        // invalid.
        if (value.isEmpty())
            return QStringLiteral("form.email.error.empty");
        if (!isEmailAddress(value))
            return QStringLiteral("form.email.error.invalid");
        return std::nullopt;
    }
};

} // namespace zqv
