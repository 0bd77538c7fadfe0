#pragma once

#include "core/models/value_record.h"
#include "features/auth/data/models/account/account.h"
#include "features/auth/data/models/auth_result/auth_result.h"
#include "features/auth/data/models/user/user.h"

namespace zqv {

/// The stored sign-in is being restored at start (the splash screen shows).
struct AuthInitial {
    ZQV_EMPTY_SUM_CASE(AuthInitial, "AuthState", "initial")
};

/// A user is signed in.
struct AuthAuthenticated {
    User user;
    Account account;
    QString accessToken;
    QString refreshToken;

    ZQV_SUM_CASE(AuthAuthenticated, "AuthState", "authenticated")
    ZQV_FIELDS(field("user", nullptr, &AuthAuthenticated::user),
        field("account", nullptr, &AuthAuthenticated::account),
        field("accessToken", nullptr, &AuthAuthenticated::accessToken).secretValue(),
        field("refreshToken", nullptr, &AuthAuthenticated::refreshToken).secretValue())
};

/// Nobody is signed in.
struct AuthUnauthenticated {
    ZQV_EMPTY_SUM_CASE(AuthUnauthenticated, "AuthState", "unauthenticated")
};

using AuthState = std::variant<AuthInitial, AuthAuthenticated, AuthUnauthenticated>;

/// `authenticated` with the user and both tokens of a sign-in result and the given account.
inline AuthState authStateFromAuth(const AuthResult& auth, const Account& account)
{
    return AuthAuthenticated { auth.user, account, auth.accessToken, auth.refreshToken };
}

} // namespace zqv
