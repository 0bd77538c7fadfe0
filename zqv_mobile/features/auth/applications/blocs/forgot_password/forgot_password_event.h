/*
 * Carries the forgot-password form's inputs, an edited e-mail text or a bare submit, as
 * alternatives of one variant.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct ForgotPasswordEmailChange {
    ZQV_TEXT_SUM_CASE(ForgotPasswordEmailChange, "ForgotPasswordEvent", "emailChange", email)
};

struct ForgotPasswordSubmit {
    ZQV_EMPTY_SUM_CASE(ForgotPasswordSubmit, "ForgotPasswordEvent", "submit")
};

using ForgotPasswordEvent = std::variant<ForgotPasswordEmailChange, ForgotPasswordSubmit>;

} // namespace zqv
