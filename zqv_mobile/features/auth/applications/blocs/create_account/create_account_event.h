#pragma once

#include "features/auth/applications/blocs/form_event.h"

namespace zqv {

struct CreateAccountEmailChange {
    ZQV_TEXT_SUM_CASE(CreateAccountEmailChange, "CreateAccountEvent", "emailChange", email)
};

struct CreateAccountPasswordChange {
    QString password;
    ZQV_SUM_CASE(CreateAccountPasswordChange, "CreateAccountEvent", "passwordChange")
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("password", nullptr, &CreateAccountPasswordChange::password).secretValue()
        };
        return table;
    }
};

struct CreateAccountRepeatPasswordChange {
    QString repeatPassword;
    ZQV_SUM_CASE(CreateAccountRepeatPasswordChange, "CreateAccountEvent", "repeatPasswordChange")
    static const auto& fields()
    {
        static const auto table = std::tuple { field(
            "repeatPassword", nullptr, &CreateAccountRepeatPasswordChange::repeatPassword)
                                                   .secretValue() };
        return table;
    }
};

struct CreateAccountFirstNameChanged {
    ZQV_TEXT_SUM_CASE(
        CreateAccountFirstNameChanged, "CreateAccountEvent", "firstNameChanged", firstName)
};

struct CreateAccountLastNameChanged {
    ZQV_TEXT_SUM_CASE(
        CreateAccountLastNameChanged, "CreateAccountEvent", "lastNameChanged", lastName)
};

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
