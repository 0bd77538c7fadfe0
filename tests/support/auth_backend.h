#pragma once

#include "features/auth/data/models/account/account.h"
#include "features/auth/data/models/user/user.h"
#include "support/fixture_server.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace zqv::test {

/// One account the auth back end knows.
struct BackendAccount {
    QString email;
    QString password;
    User user;
    Account account;
};

/// The authentication endpoints of the fixture back end: sign-in, token refresh, the
/// account, registration, e-mail confirmation and password reset. Access tokens are
/// JWT-shaped with an "exp" that tests choose; an access token that is unknown or past its
/// "exp" is answered with 403 and "code" "token_not_valid", like the real back end.
class AuthBackend {
public:
    explicit AuthBackend(FixtureServer& server);

    /// Programs the endpoints on the server.
    void install();

    void addAccount(BackendAccount account);
    const QList<BackendAccount>& accounts() const { return m_accounts; }
    /// The account of `email`, to change what the back end answers for it; null when none.
    BackendAccount* account(const QString& email);

    /// A JWT-shaped token (header, payload with "exp" and "user_id", fake signature).
    static QString jwt(const QDateTime& exp, qint64 userId = 1);

    /// Issues an access token for the account of `email`, valid until `exp`.
    QString issueAccessToken(const QString& email, const QDateTime& exp);
    /// The refresh token of the account of `email` (one per account, never replaced).
    QString refreshTokenOf(const QString& email) const;
    /// Tokens issued by sign-in and refresh from now on are valid for this long.
    void setAccessLifetime(qint64 seconds) { m_lifetime = seconds; }
    /// Makes every access token issued so far invalid (as after their expiry).
    void expireAccessTokens();

    /// The account whose valid access token the header value carries ("Bearer …").
    std::optional<BackendAccount> accountFor(const QByteArray& authorization) const;
    /// An answer for a protected endpoint: the handler's answer with a valid token, else
    /// 403 "token_not_valid".
    FixtureServer::Handler protect(FixtureServer::Handler handler) const;

    /// The access token the last sign-in or refresh answered with.
    QString lastIssuedAccessToken() const { return m_lastIssued; }

    static QByteArray tokenNotValidBody();

private:
    struct Issued {
        QString email;
        QDateTime exp;
    };
    const BackendAccount* find(const QString& email) const;

    FixtureServer& m_server;
    QList<BackendAccount> m_accounts;
    QHash<QString, Issued> m_accessTokens;
    QHash<QString, QString> m_refreshTokens; ///< refresh token → e-mail
    qint64 m_lifetime = 300;
    QString m_lastIssued;
    qint64 m_serial = 0;
};

} // namespace zqv::test
