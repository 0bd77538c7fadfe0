#pragma once

#include <QString>
#include <optional>

namespace zqv {

/// "Bearer " and the access token: the one form of the "Authorization" header value.
inline QString bearerAuthorization(const QString& accessToken)
{
    return QStringLiteral("Bearer ") + accessToken;
}

/// The access token that requests carry. AuthBloc writes it whenever its state changes and
/// empties it the moment a sign-out starts; AuthInterceptor only reads it.
class SessionCredentials {
public:
    /// None while nobody is signed in or the session is ending.
    const std::optional<QString>& accessToken() const { return m_accessToken; }
    void write(std::optional<QString> accessToken) { m_accessToken = std::move(accessToken); }

private:
    std::optional<QString> m_accessToken;
};

} // namespace zqv
