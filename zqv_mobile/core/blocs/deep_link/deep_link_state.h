#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct DeepLinkInitial {
    ZQV_NAMED_SUM_CASE(DeepLinkInitial, "_Initial", "DeepLinkState", "initial")
    ZQV_FIELDS()
};

/// A password-reset link is pending: show the reset confirmation with these. Both are
/// secrets of the link (printed as ***).
struct ForgotPasswordRequested {
    QString token;
    QString uid;
    ZQV_SUM_CASE(ForgotPasswordRequested, "DeepLinkState", "forgotPasswordRequested")
    ZQV_FIELDS(field("token", nullptr, &ForgotPasswordRequested::token).secretValue(),
        field("uid", nullptr, &ForgotPasswordRequested::uid).secretValue())
};

/// An e-mail confirmation link is pending; `token` is the confirmation key (printed as ***).
struct EmailConfirmationRequested {
    QString token;
    ZQV_SUM_CASE(EmailConfirmationRequested, "DeepLinkState", "emailConfirmationRequested")
    ZQV_FIELDS(field("token", nullptr, &EmailConfirmationRequested::token).secretValue())
};

using DeepLinkState
    = std::variant<DeepLinkInitial, ForgotPasswordRequested, EmailConfirmationRequested>;

} // namespace zqv
