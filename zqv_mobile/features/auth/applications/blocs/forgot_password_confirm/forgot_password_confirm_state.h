/*
 * Keeps the two typed passwords, the form's progress and the outcome text that the new-password
 * screen shows.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/auth/applications/inputs/form_status.h"
#include "features/auth/applications/inputs/password_input.h"

namespace zqv {

struct ForgotPasswordConfirmState {
    PasswordInput password;
    PasswordInput repeatPassword;
    FormStatus status = FormStatus::pure;
    // Holds the outcome of a success as well as of a failure; `status` tells which.
    std::optional<QString> resultMessage;

    ZQV_RECORD(ForgotPasswordConfirmState)
    ZQV_FIELDS(field("password", nullptr, &ForgotPasswordConfirmState::password),
        field("repeatPassword", nullptr, &ForgotPasswordConfirmState::repeatPassword),
        field("status", nullptr, &ForgotPasswordConfirmState::status),
        field("resultMessage", nullptr, &ForgotPasswordConfirmState::resultMessage))
};

} // namespace zqv
