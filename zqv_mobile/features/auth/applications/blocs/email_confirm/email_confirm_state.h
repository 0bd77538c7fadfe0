#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct EmailConfirmInitial {
    ZQV_EMPTY_SUM_CASE(EmailConfirmInitial, "EmailConfirmState", "initial")
};

struct EmailConfirmed {
    ZQV_EMPTY_SUM_CASE(EmailConfirmed, "EmailConfirmState", "confirmed")
};

using EmailConfirmState = std::variant<EmailConfirmInitial, EmailConfirmed>;

} // namespace zqv
