#pragma once

#include "features/auth/applications/blocs/form_event.h"

namespace zqv {

struct ForgotPasswordConfirmPasswordChanged {
    QString password;
    ZQV_SUM_CASE(ForgotPasswordConfirmPasswordChanged, "ForgotPasswordConfirmEvent", "passwordChanged")
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("password", nullptr, &ForgotPasswordConfirmPasswordChanged::password).secretValue()
        };
        return table;
    }
};

struct ForgotPasswordConfirmRepeatPasswordChanged {
    QString repeatPassword;
    ZQV_SUM_CASE(ForgotPasswordConfirmRepeatPasswordChanged, "ForgotPasswordConfirmEvent",
        "repeatPasswordChanged")
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("repeatPassword", nullptr, &ForgotPasswordConfirmRepeatPasswordChanged::repeatPassword)
                .secretValue()
        };
        return table;
    }
};

struct ForgotPasswordConfirmResetMessage {
    ZQV_EMPTY_SUM_CASE(ForgotPasswordConfirmResetMessage, "ForgotPasswordConfirmEvent", "resetMessage")
};

struct ForgotPasswordConfirmSubmit {
    ZQV_EMPTY_SUM_CASE(ForgotPasswordConfirmSubmit, "ForgotPasswordConfirmEvent", "submit")
};

using ForgotPasswordConfirmEvent
    = std::variant<ForgotPasswordConfirmPasswordChanged, ForgotPasswordConfirmRepeatPasswordChanged,
        ForgotPasswordConfirmResetMessage, ForgotPasswordConfirmSubmit>;

} // namespace zqv
