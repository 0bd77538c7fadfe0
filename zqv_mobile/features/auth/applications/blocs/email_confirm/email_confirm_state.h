#pragma once

#include "features/auth/applications/blocs/form_event.h"

namespace zqv {

struct EmailConfirmInitial {
    ZQV_EMPTY_SUM_CASE(EmailConfirmInitial, "EmailConfirmState", "initial")
};

struct EmailConfirmed {
    ZQV_EMPTY_SUM_CASE(EmailConfirmed, "EmailConfirmState", "confirmed")
};

using EmailConfirmState = std::variant<EmailConfirmInitial, EmailConfirmed>;

} // namespace zqv
