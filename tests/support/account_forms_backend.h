#pragma once

#include "support/auth_backend.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

namespace zqv::test {

/// A reset link as the back end mails it: the user id (base 64) and the token.
struct ResetLink {
    QString uid;
    QString token;
};

/// What the account forms talk to, over the auth back end's accounts: sign-in that refuses
/// an unconfirmed address, registration with the back end's field messages, e-mail
/// confirmation by key, and password reset with links that really change the password.
/// Installed after the auth back end, whose rules for these endpoints it replaces.
class AccountFormsBackend {
public:
    AccountFormsBackend(FixtureServer& server, AuthBackend& auth);

    void install();

    /// An account that cannot sign in until its address is confirmed with `key`.
    void addUnconfirmedAccount(BackendAccount account, const QString& key);

    /// The confirmation key mailed for `email` (registration or addUnconfirmedAccount).
    QString confirmationKeyOf(const QString& email) const;
    /// The reset link last mailed for `email`; empty when none was asked for.
    ResetLink resetLinkOf(const QString& email) const;
    /// The password that now signs `email` in.
    QString passwordOf(const QString& email) const;

    /// The links as the back end mails them, on the loopback host that the application
    /// built against this back end takes links from.
    static QString confirmationLink(const QString& key);
    static QString resetLinkUrl(const ResetLink& link);
    /// Called with the address and the link of every mail sent from now on (a registration's
    /// confirmation, a password reset).
    void setMailer(std::function<void(const QString& email, const QString& link)> mailer)
    {
        m_mailer = std::move(mailer);
    }

private:
    const BackendAccount* find(const QString& email) const;
    FixtureResponse signIn(const RecordedRequest& request);
    FixtureResponse registration(const RecordedRequest& request);
    FixtureResponse confirm(const RecordedRequest& request);
    FixtureResponse reset(const RecordedRequest& request);
    FixtureResponse resetConfirm(const RecordedRequest& request);
    FixtureResponse signedIn(const BackendAccount& account);

    FixtureServer& m_server;
    AuthBackend& m_auth;
    QHash<QString, QString> m_passwords; ///< e-mail → password set by a reset
    QSet<QString> m_unconfirmed;
    QHash<QString, QString> m_confirmationKeys; ///< key → e-mail
    QHash<QString, ResetLink> m_resetLinks; ///< e-mail → last link
    qint64 m_serial = 0;
    std::function<void(const QString&, const QString&)> m_mailer;
};

} // namespace zqv::test
