#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// `token` is the confirmation key of the link.
struct EmailConfirmRequested {
    ZQV_TEXT_SUM_CASE(EmailConfirmRequested, "EmailConfirmEvent", "emailConfirmRequested", token)
};

using EmailConfirmEvent = std::variant<EmailConfirmRequested>;

} // namespace zqv
