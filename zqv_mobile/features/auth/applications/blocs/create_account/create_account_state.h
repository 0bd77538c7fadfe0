/*
 * Holds the whole account-creation form as one value: five inputs, the privacy consent, the status
 * and two separate message texts.
 */
#pragma once

#include "core/models/value_record.h"
#include "features/auth/applications/inputs/email_input.h"
#include "features/auth/applications/inputs/form_status.h"
#include "features/auth/applications/inputs/password_input.h"
#include "features/auth/applications/inputs/text_input.h"

namespace zqv {

struct CreateAccountState {
    EmailInput email;
    PasswordInput password;
    // An input of its own with no link to `password`, so whether the two texts match can only be
    // judged by a check that sees the whole state.
    PasswordInput repeatPassword;
    TextInput firstName;
    TextInput lastName;
    /// Set only by `validate` and by a submission.
    FormStatus status = FormStatus::pure;
    /// The form's own complaint, shown once.
    std::optional<QString> errorMessage;
    // Starts as false, so consent has to be given by an explicit event.
    bool confirmPrivacy = false;
    /// "success" or the back end's messages.
    std::optional<QString> resultMessage;

    // The table names every member by hand, in declaration order; a new member must be added here
    // too.
    ZQV_RECORD(CreateAccountState)
    ZQV_FIELDS(field("email", nullptr, &CreateAccountState::email),
        field("password", nullptr, &CreateAccountState::password),
        field("repeatPassword", nullptr, &CreateAccountState::repeatPassword),
        field("firstName", nullptr, &CreateAccountState::firstName),
        field("lastName", nullptr, &CreateAccountState::lastName),
        field("status", nullptr, &CreateAccountState::status),
        field("errorMessage", nullptr, &CreateAccountState::errorMessage),
        field("confirmPrivacy", nullptr, &CreateAccountState::confirmPrivacy),
        field("resultMessage", nullptr, &CreateAccountState::resultMessage))
};

} // namespace zqv
