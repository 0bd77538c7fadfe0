#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace zqv {

/// The "exp" instant of a JSON Web Token (three base64url parts separated by "."), in UTC;
/// none when the token is malformed or carries no numeric "exp".
std::optional<QDateTime> jwtExpiry(const QString& token);

/// True once `now` is strictly after the token's "exp" instant, with no margin. A token whose
/// expiry cannot be read counts as expired, so that it is refreshed rather than trusted.
bool isJwtExpired(const QString& token, const QDateTime& now = QDateTime::currentDateTimeUtc());

} // namespace zqv
