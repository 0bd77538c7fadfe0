/*
 * Gives the new-password form its events: two text edits, a message reset and a submit, joined in
 * one variant whose type selects the handler.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct ForgotPasswordConfirmPasswordChanged {
    // The secret variant of the macro marks the field in its table, so the typed password prints
    // as ***.
    ZQV_SECRET_TEXT_SUM_CASE(ForgotPasswordConfirmPasswordChanged, "ForgotPasswordConfirmEvent",
        "passwordChanged", password)
};

struct ForgotPasswordConfirmRepeatPasswordChanged {
    ZQV_SECRET_TEXT_SUM_CASE(ForgotPasswordConfirmRepeatPasswordChanged,
        "ForgotPasswordConfirmEvent", "repeatPasswordChanged", repeatPassword)
};

struct ForgotPasswordConfirmResetMessage {
    ZQV_EMPTY_SUM_CASE(
        ForgotPasswordConfirmResetMessage, "ForgotPasswordConfirmEvent", "resetMessage")
};

struct ForgotPasswordConfirmSubmit {
    ZQV_EMPTY_SUM_CASE(ForgotPasswordConfirmSubmit, "ForgotPasswordConfirmEvent", "submit")
};

using ForgotPasswordConfirmEvent
    = std::variant<ForgotPasswordConfirmPasswordChanged, ForgotPasswordConfirmRepeatPasswordChanged,
        ForgotPasswordConfirmResetMessage, ForgotPasswordConfirmSubmit>;

} // namespace zqv
