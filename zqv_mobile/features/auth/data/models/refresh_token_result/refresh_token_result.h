#pragma once

#include "core/models/value_record.h"

namespace zqv {

/// The answer of a token refresh. Only `access` is used: a token's expiry is always read
/// from the token itself.
struct RefreshTokenResult {
    QString access;
    QDateTime accessTokenExpiration;

    bool operator==(const RefreshTokenResult&) const = default;
    static constexpr const char* typeName = "RefreshTokenResult";
    static const auto& fields()
    {
        static const auto table = std::tuple {
            field("access", "access", &RefreshTokenResult::access).secretValue(),
            field("accessTokenExpiration", "access_token_expiration",
                &RefreshTokenResult::accessTokenExpiration),
        };
        return table;
    }
};

} // namespace zqv
