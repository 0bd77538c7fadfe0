#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// `token` is the confirmation key of the link (printed as ***).
struct EmailConfirmRequested {
    ZQV_SECRET_TEXT_SUM_CASE(
        EmailConfirmRequested, "EmailConfirmEvent", "emailConfirmRequested", token)
};

/// The user's answer to `signInReplacementAsked`: `replace` signs the confirmed account in.
struct EmailConfirmReplacementAnswered {
    bool replace = false;
    ZQV_SUM_CASE(EmailConfirmReplacementAnswered, "EmailConfirmEvent", "signInReplacementAnswered")
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("replace", nullptr, &EmailConfirmReplacementAnswered::replace) };
        return table;
    }
};

using EmailConfirmEvent = std::variant<EmailConfirmRequested, EmailConfirmReplacementAnswered>;

} // namespace zqv
