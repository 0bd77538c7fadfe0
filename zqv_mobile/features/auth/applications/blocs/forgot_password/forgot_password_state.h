/*
 * Holds the forgot-password form between events: the e-mail input, its progress and an optional
 * result text.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/auth/applications/inputs/email_input.h"
#include "features/auth/applications/inputs/form_status.h"

namespace zqv {

struct ForgotPasswordState {
    EmailInput email;
    FormStatus status = FormStatus::pure;
    /// The back end's confirmation text.
    std::optional<QString> resultMessage;

    // The table is written by hand, so a new member needs an entry here too.
    ZQV_RECORD(ForgotPasswordState)
    ZQV_FIELDS(field("email", nullptr, &ForgotPasswordState::email),
        field("status", nullptr, &ForgotPasswordState::status),
        field("resultMessage", nullptr, &ForgotPasswordState::resultMessage))
};

} // namespace zqv
