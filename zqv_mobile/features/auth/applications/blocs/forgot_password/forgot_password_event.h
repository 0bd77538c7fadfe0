#pragma once

#include "features/auth/applications/blocs/form_event.h"

namespace zqv {

struct ForgotPasswordEmailChange {
    QString email;
    ZQV_SUM_CASE(ForgotPasswordEmailChange, "ForgotPasswordEvent", "emailChange")
    static const auto& fields()
    {
        static const auto table = std::tuple { field("email", nullptr, &ForgotPasswordEmailChange::email) };
        return table;
    }
};

struct ForgotPasswordSubmit {
    ZQV_EMPTY_SUM_CASE(ForgotPasswordSubmit, "ForgotPasswordEvent", "submit")
};

using ForgotPasswordEvent = std::variant<ForgotPasswordEmailChange, ForgotPasswordSubmit>;

} // namespace zqv
