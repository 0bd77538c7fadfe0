#pragma once

#include "core/models/value_record.h"
#include "features/auth/data/models/account/account.h"
#include "features/auth/data/models/auth_result/auth_result.h"
#include "features/auth/data/models/user/user.h"

namespace zqv {

/// The stored sign-in is being restored at start (the splash screen shows).
struct AuthInitial {
    bool operator==(const AuthInitial&) const = default;
    static constexpr const char* typeName = "AuthInitial";
    static constexpr const char* sumName = "AuthState";
    static constexpr const char* caseName = "initial";
    static const auto& fields()
    {
        static const auto table = std::tuple{};
        return table;
    }
};

/// A user is signed in.
struct AuthAuthenticated {
    User user;
    Account account;
    QString accessToken;
    QString refreshToken;

    bool operator==(const AuthAuthenticated&) const = default;
    static constexpr const char* typeName = "AuthAuthenticated";
    static constexpr const char* sumName = "AuthState";
    static constexpr const char* caseName = "authenticated";
    static const auto& fields()
    {
        static const auto table = std::tuple{
            field("user", nullptr, &AuthAuthenticated::user),
            field("account", nullptr, &AuthAuthenticated::account),
            field("accessToken", nullptr, &AuthAuthenticated::accessToken).secretValue(),
            field("refreshToken", nullptr, &AuthAuthenticated::refreshToken).secretValue(),
        };
        return table;
    }
};

/// Nobody is signed in.
struct AuthUnauthenticated {
    bool operator==(const AuthUnauthenticated&) const = default;
    static constexpr const char* typeName = "AuthUnauthenticated";
    static constexpr const char* sumName = "AuthState";
    static constexpr const char* caseName = "unauthenticated";
    static const auto& fields()
    {
        static const auto table = std::tuple{};
        return table;
    }
};

using AuthState = std::variant<AuthInitial, AuthAuthenticated, AuthUnauthenticated>;

/// `authenticated` with the user and both tokens of a sign-in result and the given account.
inline AuthState authStateFromAuth(const AuthResult& auth, const Account& account)
{
    return AuthAuthenticated{auth.user, account, auth.accessToken, auth.refreshToken};
}

} // namespace zqv
