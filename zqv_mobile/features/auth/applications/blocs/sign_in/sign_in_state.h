#pragma once

#include "core/models/value_record.h"
#include "features/auth/applications/inputs/email_input.h"
#include "features/auth/applications/inputs/form_status.h"
#include "features/auth/applications/inputs/password_input.h"

namespace zqv {

struct SignInState {
    EmailInput email;
    PasswordInput password;
    /// Also the progress of a sign-in.
    FormStatus status = FormStatus::pure;
    /// Shown once by the screen, then cleared; "success" marks a confirmation e-mail sent
    /// again.
    std::optional<QString> resultMessage;

    bool operator==(const SignInState&) const = default;
    static constexpr const char* typeName = "SignInState";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("email", nullptr, &SignInState::email),
            field("password", nullptr, &SignInState::password),
            field("status", nullptr, &SignInState::status),
            field("resultMessage", nullptr, &SignInState::resultMessage),
        };
        return table;
    }
};

} // namespace zqv
