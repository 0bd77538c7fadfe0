#pragma once

#include "features/auth/applications/blocs/form_event.h"

namespace zqv {

/// `token` is the confirmation key of the link.
struct EmailConfirmRequested {
    QString token;
    ZQV_SUM_CASE(EmailConfirmRequested, "EmailConfirmEvent", "emailConfirmRequested")
    static const auto& fields()
    {
        static const auto table = std::tuple { field("token", nullptr, &EmailConfirmRequested::token) };
        return table;
    }
};

using EmailConfirmEvent = std::variant<EmailConfirmRequested>;

} // namespace zqv
