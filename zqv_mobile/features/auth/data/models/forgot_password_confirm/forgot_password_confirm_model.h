/*
 * Carries the four strings of a password reset, with one table tying each member to its JSON key.
 */
#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The body of a password-reset confirmation; `token` and `uid` come from the reset link.
struct ForgotPasswordConfirmModel {
    QString newPassword1;
    QString newPassword2;
    QString token;
    QString uid;

    // Compares all four members, secrets included.
    bool operator==(const ForgotPasswordConfirmModel&) const = default;
    static constexpr const char* typeName = "ForgotPasswordConfirmModel";
    static const auto& fields()
    {
        // The second name is the JSON key: newPassword1 travels as new_password1. Each field is
        // marked secret so that its value is not printed with the record.
        static const auto table = std::tuple {
            field("newPassword1", "new_password1", &ForgotPasswordConfirmModel::newPassword1)
                .secretValue(),
            field("newPassword2", "new_password2", &ForgotPasswordConfirmModel::newPassword2)
                .secretValue(),
            field("token", "token", &ForgotPasswordConfirmModel::token).secretValue(),
            field("uid", "uid", &ForgotPasswordConfirmModel::uid).secretValue(),
        };
        return table;
    }
};

} // namespace zqv
