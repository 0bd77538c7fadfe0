#pragma once

#include "core/models/value_record.h"
#include "features/auth/data/models/user/user.h"

namespace zqv {

/// The answer of a sign-in or an e-mail confirmation.
struct AuthResult {
    QString accessToken; ///< a JSON Web Token
    QString refreshToken;
    User user;

    bool operator==(const AuthResult&) const = default;
    static constexpr const char* typeName = "AuthResult";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("accessToken", "access_token", &AuthResult::accessToken).secretValue(),
            field("refreshToken", "refresh_token", &AuthResult::refreshToken).secretValue(),
            field("user", "user", &AuthResult::user),
        };
        return table;
    }
};

} // namespace zqv
