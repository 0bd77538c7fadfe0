/*
 * Lists what the sign-in form can be told, two edits and three field-less requests, as one
 * variant.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct SignInEmailChange {
    ZQV_TEXT_SUM_CASE(SignInEmailChange, "SignInEvent", "emailChange", email)
};

struct SignInPasswordChange {
    // Unlike the e-mail, this text is marked secret in the field table, so it prints as ***.
    ZQV_SECRET_TEXT_SUM_CASE(SignInPasswordChange, "SignInEvent", "passwordChange", password)
};

struct SignInResendVerifiactionEmail {
    ZQV_EMPTY_SUM_CASE(SignInResendVerifiactionEmail, "SignInEvent", "resendVerifiactionEmail")
};

struct SignInResetResultMessage {
    ZQV_EMPTY_SUM_CASE(SignInResetResultMessage, "SignInEvent", "resetResultMessage")
};

struct SignInSubmit {
    ZQV_EMPTY_SUM_CASE(SignInSubmit, "SignInEvent", "submit")
};

using SignInEvent = std::variant<SignInEmailChange, SignInPasswordChange,
    SignInResendVerifiactionEmail, SignInResetResultMessage, SignInSubmit>;

} // namespace zqv
