#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct DeepLinkInitial {
    ZQV_NAMED_SUM_CASE(DeepLinkInitial, "_Initial", "DeepLinkState", "initial")
    ZQV_FIELDS()
};

/// A password-reset link is pending: show the reset confirmation with these.
struct ForgotPasswordRequested {
    QString token;
    QString uid;
    ZQV_SUM_CASE(ForgotPasswordRequested, "DeepLinkState", "forgotPasswordRequested")
    ZQV_FIELDS(field("token", nullptr, &ForgotPasswordRequested::token), field("uid", nullptr, &ForgotPasswordRequested::uid))
};

/// An e-mail confirmation link is pending; `token` is the confirmation key.
struct EmailConfirmationRequested {
    QString token;
    ZQV_SUM_CASE(EmailConfirmationRequested, "DeepLinkState", "emailConfirmationRequested")
    ZQV_FIELDS(field("token", nullptr, &EmailConfirmationRequested::token))
};

using DeepLinkState
    = std::variant<DeepLinkInitial, ForgotPasswordRequested, EmailConfirmationRequested>;

} // namespace zqv
