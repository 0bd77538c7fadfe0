/*
 * Lists what the account-creation form can be told, as one closed variant. Five cases carry the
 * new text of a single field; the other four carry nothing, so their handlers have only the form
 * state to work from. A `validate` has to come before `submit`, which relies on the status it
 * leaves.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct CreateAccountEmailChange {
    ZQV_TEXT_SUM_CASE(CreateAccountEmailChange, "CreateAccountEvent", "emailChange", email)
};

// Uses the secret variant of the macro, so the typed password is masked when the event is printed;
// keep it for any case that carries a password.
struct CreateAccountPasswordChange {
    ZQV_SECRET_TEXT_SUM_CASE(
        CreateAccountPasswordChange, "CreateAccountEvent", "passwordChange", password)
};

struct CreateAccountRepeatPasswordChange {
    ZQV_SECRET_TEXT_SUM_CASE(CreateAccountRepeatPasswordChange, "CreateAccountEvent",
        "repeatPasswordChange", repeatPassword)
};

struct CreateAccountFirstNameChanged {
    ZQV_TEXT_SUM_CASE(
        CreateAccountFirstNameChanged, "CreateAccountEvent", "firstNameChanged", firstName)
};

struct CreateAccountLastNameChanged {
    ZQV_TEXT_SUM_CASE(
        CreateAccountLastNameChanged, "CreateAccountEvent", "lastNameChanged", lastName)
};

// Carries no new value, so the sender cannot say whether the box is now on or off.
struct CreateAccountConfirmPrivacyChanged {
    ZQV_EMPTY_SUM_CASE(
        CreateAccountConfirmPrivacyChanged, "CreateAccountEvent", "confirmPrivacyChanged")
};
struct CreateAccountResetMessage {
    ZQV_EMPTY_SUM_CASE(CreateAccountResetMessage, "CreateAccountEvent", "resetMessage")
};
struct CreateAccountValidate {
    ZQV_EMPTY_SUM_CASE(CreateAccountValidate, "CreateAccountEvent", "validate")
};
struct CreateAccountSubmit {
    ZQV_EMPTY_SUM_CASE(CreateAccountSubmit, "CreateAccountEvent", "submit")
};

using CreateAccountEvent = std::variant<CreateAccountEmailChange, CreateAccountPasswordChange,
    CreateAccountRepeatPasswordChange, CreateAccountFirstNameChanged, CreateAccountLastNameChanged,
    CreateAccountConfirmPrivacyChanged, CreateAccountResetMessage, CreateAccountValidate,
    CreateAccountSubmit>;

} // namespace zqv
