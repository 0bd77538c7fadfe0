#pragma once

#include "core/models/value_record.h"
#include "features/auth/applications/inputs/form_status.h"
#include "features/auth/applications/inputs/password_input.h"

namespace zqv {

struct ForgotPasswordConfirmState {
    PasswordInput password;
    PasswordInput repeatPassword;
    FormStatus status = FormStatus::pure;
    std::optional<QString> resultMessage;

    bool operator==(const ForgotPasswordConfirmState&) const = default;
    static constexpr const char* typeName = "ForgotPasswordConfirmState";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("password", nullptr, &ForgotPasswordConfirmState::password),
            field("repeatPassword", nullptr, &ForgotPasswordConfirmState::repeatPassword),
            field("status", nullptr, &ForgotPasswordConfirmState::status),
            field("resultMessage", nullptr, &ForgotPasswordConfirmState::resultMessage),
        };
        return table;
    }
};

} // namespace zqv
