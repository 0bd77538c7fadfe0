/*
 * Plays the sign-in side of a back end for tests, with its whole state in memory. Adding an
 * account also records its refresh token; sign-in, refresh and e-mail confirmation then issue
 * access tokens into one table, and the protected endpoints look the bearer token up there. The
 * expiry in that table decides, not the one written inside the token. The programmed handlers read
 * the accounts, tokens and lifetime when a request arrives, so tests may change these before or
 * after installing, but the object must outlive the handlers that point to it.
 */
#include "support/auth_backend.h"

#include "features/auth/data/models/auth_result/auth_result.h"

namespace zqv::test {

namespace json = boost::json;

namespace {

// A body that is no object, a missing key and a value that is no string all give an empty text, so
// the handlers need no separate answer for a malformed body.
QString textOfKey(const json::value& body, const char* key)
{
    if (!body.is_object())
        return {};
    const auto* v = body.as_object().if_contains(key);
    if (!v || !v->is_string())
        return {};
    return QString::fromUtf8(v->as_string().data(), qsizetype(v->as_string().size()));
}

FixtureResponse badRequest(const char* key, const char* message)
{
    json::object body;
    body[key] = json::array { message };
    return FixtureResponse::json(QByteArray::fromStdString(json::serialize(body)), 400);
}

} // namespace

AuthBackend::AuthBackend(FixtureServer& server)
    : m_server(server)
{
}

QByteArray AuthBackend::tokenNotValidBody()
{
    return R"({"detail":"Given token not valid for any token type","code":"token_not_valid",)"
           R"("messages":[{"token_class":"AccessToken","token_type":"access","message":"Token is invalid or expired"}]})";
}

QString AuthBackend::jwt(const QDateTime& exp, qint64 userId)
{
    const auto part = [](const QByteArray& b) {
        return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    // The expiry is written in whole seconds, while the token table keeps the full QDateTime, so
    // the two can differ by a fraction of a second.
    const QByteArray payload = QByteArray(R"({"token_type":"access","exp":)")
        + QByteArray::number(exp.toSecsSinceEpoch()) + R"(,"user_id":)" + QByteArray::number(userId)
        + "}";
    return QString::fromLatin1(part(R"({"alg":"HS256","typ":"JWT"})") + '.' + part(payload) + '.'
        + part("fixture-signature"));
}

void AuthBackend::addAccount(BackendAccount account)
{
    // This must come before the append: the list's size is the new account's index, and the e-mail
    // is moved away below. The first account, with id 7, gets "refresh-7-0"; a second one with the
    // same id gets "refresh-7-1".
    m_refreshTokens.insert(
        QStringLiteral("refresh-%1-%2").arg(account.account.id).arg(m_accounts.size()),
        account.email);
    m_accounts.append(std::move(account));
}

const BackendAccount* AuthBackend::find(const QString& email) const
{
    for (const BackendAccount& a : m_accounts)
        if (a.email == email)
            return &a;
    return nullptr;
}

// The pointer leads into the list, so a later addAccount may leave it dangling. Tokens refer to
// accounts by e-mail: changing the e-mail through it cuts off the tokens issued before.
BackendAccount* AuthBackend::account(const QString& email)
{
    for (BackendAccount& a : m_accounts)
        if (a.email == email)
            return &a;
    return nullptr;
}

QString AuthBackend::issueAccessToken(const QString& email, const QDateTime& exp)
{
    // An unknown e-mail still gets a token, with user id 0, but accountFor refuses it because no
    // account matches.
    const BackendAccount* account = find(email);
    // Tokens differ even when issued in the same second: a serial ends the signature.
    QString token = jwt(exp, account ? account->account.id : 0) + QString::number(++m_serial);
    m_accessTokens.insert(token, { email, exp });
    m_lastIssued = token;
    return token;
}

QString AuthBackend::refreshTokenOf(const QString& email) const
{
    for (auto it = m_refreshTokens.cbegin(); it != m_refreshTokens.cend(); ++it)
        if (it.value() == email)
            return it.key();
    return {};
}

void AuthBackend::expireAccessTokens()
{
    // Only the table changes; the token's own "exp" stays as issued. A client that reads it still
    // takes the token for valid and learns otherwise from the 403. One second back is enough
    // because accountFor compares strictly.
    for (auto& issued : m_accessTokens)
        issued.exp = QDateTime::currentDateTimeUtc().addSecs(-1);
}

std::optional<BackendAccount> AuthBackend::accountFor(const QByteArray& authorization) const
{
    if (!authorization.startsWith("Bearer "))
        return std::nullopt;
    // Seven is the length of "Bearer " with its space. The lookup needs the exact token text, so a
    // well-formed token made by jwt() alone is refused.
    const auto issued = m_accessTokens.constFind(QString::fromLatin1(authorization.mid(7)));
    if (issued == m_accessTokens.cend() || QDateTime::currentDateTimeUtc() > issued->exp)
        return std::nullopt;
    // The account is looked up anew and copied, so the caller sees changes made since the token
    // was issued and holds no pointer into the list.
    if (const BackendAccount* account = find(issued->email))
        return *account;
    return std::nullopt;
}

FixtureServer::Handler AuthBackend::protect(FixtureServer::Handler handler) const
{
    // The check runs for each request, so a token that passed once is refused after
    // expireAccessTokens. The wrapped handler is not called then.
    return [this, handler](const RecordedRequest& request) {
        if (!accountFor(request.header("authorization")))
            return FixtureResponse::json(tokenNotValidBody(), 403);
        return handler(request);
    };
}

void AuthBackend::install()
{
    m_server.on("POST", QStringLiteral("/api/v1/auth/login/"), [this](const RecordedRequest& r) {
        const json::value body = r.json();
        const BackendAccount* account = find(textOfKey(body, "email"));
        // An unknown e-mail and a wrong password get the same answer.
        if (!account || account->password != textOfKey(body, "password"))
            return badRequest("non_field_errors", "Unable to log in with provided credentials.");
        const AuthResult result { issueAccessToken(account->email,
                                      QDateTime::currentDateTimeUtc().addSecs(m_lifetime)),
            refreshTokenOf(account->email), account->user };
        return FixtureResponse::json(toJsonText(result));
    });

    m_server.on(
        "POST", QStringLiteral("/api/v1/auth/token/refresh/"), [this](const RecordedRequest& r) {
            // Issuing the access token below touches only the access token table, so this iterator
            // stays valid. The refresh token is neither replaced nor sent back, and can be used
            // again.
            const auto email = m_refreshTokens.constFind(textOfKey(r.json(), "refresh"));
            if (email == m_refreshTokens.cend())
                return FixtureResponse::json(
                    R"({"detail":"Token is invalid or expired","code":"token_not_valid"})", 403);
            // One expiry serves both the token and the field beside it, so the client gets
            // matching values.
            const QDateTime exp = QDateTime::currentDateTimeUtc().addSecs(m_lifetime);
            json::object body;
            body["access"] = toJsonString(issueAccessToken(*email, exp));
            body["access_token_expiration"] = toJsonString(formatIsoDateTime(exp));
            return FixtureResponse::json(QByteArray::fromStdString(json::serialize(body)));
        });

    m_server.on(
        "GET", QStringLiteral("/api/v1/accounts/my/"), protect([this](const RecordedRequest& r) {
            // Reading the optional without a test relies on protect having just accepted the same
            // header; do not register this handler without it.
            return FixtureResponse::json(
                toJsonText(accountFor(r.header("authorization"))->account));
        }));

    m_server.on(
        "POST", QStringLiteral("/api/v1/auth/registration/"), [this](const RecordedRequest& r) {
            // Nothing is stored: after a 201 the new address still cannot sign in unless the test
            // adds an account for it. A taken address is reported before differing passwords.
            const json::value body = r.json();
            if (find(textOfKey(body, "email")))
                return badRequest(
                    "email", "A user is already registered with this e-mail address.");
            if (textOfKey(body, "password1") != textOfKey(body, "password2"))
                return badRequest("non_field_errors", "The two password fields didn't match.");
            return FixtureResponse::json(R"({"detail":"Verification e-mail sent."})", 201);
        });

    m_server.on("GET", QStringLiteral("/api/v1/auth/registration/verify-email/*"),
        [this](const RecordedRequest&) {
            // The key in the path is not looked at: the link signs in the account that was added
            // first.
            if (m_accounts.isEmpty())
                return FixtureResponse::json(R"({"detail":"Not found."})", 404);
            const BackendAccount& account = m_accounts.first();
            const AuthResult result { issueAccessToken(account.email,
                                          QDateTime::currentDateTimeUtc().addSecs(m_lifetime)),
                refreshTokenOf(account.email), account.user };
            return FixtureResponse::json(toJsonText(result));
        });

    // The text goes into the JSON unescaped, so it must hold no quotes or backslashes.
    const auto ok = [](const char* detail) {
        return FixtureResponse::json(QByteArray(R"({"detail":")") + detail + R"("})");
    };
    m_server.on(
        "POST", QStringLiteral("/api/v1/auth/registration/resend-verification-email/"), ok("ok"));
    m_server.on("POST", QStringLiteral("/api/v1/auth/password/reset/"),
        ok("Password reset e-mail has been sent."));
    m_server.on("POST", QStringLiteral("/api/v1/auth/password/reset/confirm/"),
        ok("Password has been reset with the new password."));
    m_server.on("PUT", QStringLiteral("/api/v1/patients/"), protect([](const RecordedRequest&) {
        return FixtureResponse::json(R"({"detail":"ok"})");
    }));
}

} // namespace zqv::test
