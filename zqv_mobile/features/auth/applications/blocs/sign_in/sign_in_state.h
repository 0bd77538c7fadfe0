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

    ZQV_RECORD(SignInState)
    ZQV_FIELDS(field("email", nullptr, &SignInState::email),
        field("password", nullptr, &SignInState::password),
        field("status", nullptr, &SignInState::status),
        field("resultMessage", nullptr, &SignInState::resultMessage))
};

} // namespace zqv
