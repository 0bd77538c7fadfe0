#pragma once

#include "core/models/value_record.h"
#include "features/auth/data/models/auth_result/auth_result.h"

namespace zqv {

/// Restore the stored sign-in (at start), or reload the account (after a kit activation).
struct AuthCheckAuthRequested {
    bool operator==(const AuthCheckAuthRequested&) const = default;
    static constexpr const char* typeName = "AuthCheckAuthRequested";
    static constexpr const char* sumName = "AuthEvent";
    static constexpr const char* caseName = "checkAuthRequested";
    static const auto& fields()
    {
        static const auto table = std::tuple{};
        return table;
    }
};

/// A new sign-in (sign-in form, e-mail confirmation).
struct AuthChanged {
    AuthResult authResult;

    bool operator==(const AuthChanged&) const = default;
    static constexpr const char* typeName = "AuthChanged";
    static constexpr const char* sumName = "AuthEvent";
    static constexpr const char* caseName = "authChanged";
    static const auto& fields()
    {
        static const auto table = std::tuple{field("authResult", nullptr, &AuthChanged::authResult)};
        return table;
    }
};

/// Sign out: the stored sign-in is removed; the back end is not told.
struct AuthLogoutRequested {
    bool operator==(const AuthLogoutRequested&) const = default;
    static constexpr const char* typeName = "AuthLogoutRequested";
    static constexpr const char* sumName = "AuthEvent";
    static constexpr const char* caseName = "logoutRequested";
    static const auto& fields()
    {
        static const auto table = std::tuple{};
        return table;
    }
};

/// The access token was refreshed by the request interceptor.
struct AuthTokenRefreshed {
    QString accessToken;

    bool operator==(const AuthTokenRefreshed&) const = default;
    static constexpr const char* typeName = "AuthTokenRefreshed";
    static constexpr const char* sumName = "AuthEvent";
    static constexpr const char* caseName = "tokenRefreshed";
    static const auto& fields()
    {
        static const auto table
            = std::tuple{field("accessToken", nullptr, &AuthTokenRefreshed::accessToken).secretValue()};
        return table;
    }
};

using AuthEvent
    = std::variant<AuthCheckAuthRequested, AuthChanged, AuthLogoutRequested, AuthTokenRefreshed>;

} // namespace zqv
