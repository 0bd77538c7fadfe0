#pragma once

#include "core/models/value_record.h"
#include "features/auth/data/models/auth_result/auth_result.h"

namespace zqv {

/// Restore the stored sign-in (at start), or reload the account (after a kit activation).
struct AuthCheckAuthRequested {
    ZQV_EMPTY_SUM_CASE(AuthCheckAuthRequested, "AuthEvent", "checkAuthRequested")
};

/// A new sign-in (sign-in form, e-mail confirmation).
struct AuthChanged {
    AuthResult authResult;

    ZQV_SUM_CASE(AuthChanged, "AuthEvent", "authChanged")
    ZQV_FIELDS(field("authResult", nullptr, &AuthChanged::authResult))
};

/// Sign out: the stored sign-in is removed; the back end is not told.
struct AuthLogoutRequested {
    ZQV_EMPTY_SUM_CASE(AuthLogoutRequested, "AuthEvent", "logoutRequested")
};

/// The access token was refreshed by the request interceptor.
struct AuthTokenRefreshed {
    QString accessToken;

    ZQV_SUM_CASE(AuthTokenRefreshed, "AuthEvent", "tokenRefreshed")
    ZQV_FIELDS(field("accessToken", nullptr, &AuthTokenRefreshed::accessToken).secretValue())
};

using AuthEvent
    = std::variant<AuthCheckAuthRequested, AuthChanged, AuthLogoutRequested, AuthTokenRefreshed>;

} // namespace zqv
