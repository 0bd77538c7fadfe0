#pragma once

#include "core/models/value_record.h"

namespace zqv {

struct EmailConfirmInitial {
    ZQV_EMPTY_SUM_CASE(EmailConfirmInitial, "EmailConfirmState", "initial")
};

struct EmailConfirmed {
    ZQV_EMPTY_SUM_CASE(EmailConfirmed, "EmailConfirmState", "confirmed")
};

/// An address was confirmed while someone else is signed in: the user is asked whether the
/// confirmed account (`email`) replaces the current sign-in (`currentEmail`).
struct EmailConfirmReplacementAsked {
    QString email;
    QString currentEmail;
    ZQV_SUM_CASE(EmailConfirmReplacementAsked, "EmailConfirmState", "signInReplacementAsked")
    static const auto& fields()
    {
        static const auto table
            = std::tuple { field("email", nullptr, &EmailConfirmReplacementAsked::email),
                  field("currentEmail", nullptr, &EmailConfirmReplacementAsked::currentEmail) };
        return table;
    }
};

using EmailConfirmState
    = std::variant<EmailConfirmInitial, EmailConfirmed, EmailConfirmReplacementAsked>;

} // namespace zqv
