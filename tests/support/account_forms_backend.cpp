/*
 * Plays the back end's account forms for tests: signing in, registering, confirming an address,
 * and asking for and completing a password reset. Accounts and tokens come from the AuthBackend;
 * kept here are the changes the forms make, namely replaced passwords, unconfirmed addresses,
 * confirmation keys and reset links. A registered account cannot sign in until its key comes back
 * through the confirmation route, and a reset link must be requested before a new password is
 * accepted. Tests get keys and links from the mailer, if one is set, or from the lookup methods.
 * Nothing is answered until install() has put the handlers on the server.
 */
#include "support/account_forms_backend.h"

#include "features/auth/data/models/auth_result/auth_result.h"

#include <boost/json.hpp>

namespace zqv::test {

namespace json = boost::json;

namespace {

// A missing key, a value that is not a string and a body that is not an object all give an empty
// string, so the forms treat them like a field left blank.
QString textOfKey(const json::value& body, const char* key)
{
    if (!body.is_object())
        return {};
    const auto* v = body.as_object().if_contains(key);
    if (!v || !v->is_string())
        return {};
    return QString::fromUtf8(v->as_string().data(), qsizetype(v->as_string().size()));
}

// Only a JSON true counts: the string "true", the number 1 and a missing key all read as false.
bool flagOfKey(const json::value& body, const char* key)
{
    const auto* v = body.is_object() ? body.as_object().if_contains(key) : nullptr;
    return v && v->is_bool() && v->as_bool();
}

/// Field messages of a refused form, as the back end writes them: {"field": ["message"]}.
class FieldErrors {
public:
    void add(const char* key, const char* message)
    {
        // Each key holds an array with one message; adding to the same key again replaces the
        // earlier message. The callers' else-if chains therefore pick the one to report.
        m_body[key].emplace_array().emplace_back(message);
    }
    bool empty() const { return m_body.empty(); }
    FixtureResponse response() const
    {
        return FixtureResponse::json(QByteArray::fromStdString(json::serialize(m_body)), 400);
    }

private:
    json::object m_body;
};

bool looksLikeAddress(const QString& email)
{
    const qsizetype at = email.indexOf(u'@');
    return at > 0 && email.indexOf(u'.', at) > at + 1 && !email.endsWith(u'.')
        && !email.contains(u' ');
}

constexpr const char* blank = "This field may not be blank.";

} // namespace

AccountFormsBackend::AccountFormsBackend(FixtureServer& server, AuthBackend& auth)
    : m_server(server)
    , m_auth(auth)
{
}

// Ignores case, so an address typed in other capitals finds its account. The pointer leads into
// the AuthBackend's own list: use it before adding accounts, don't store it.
const BackendAccount* AccountFormsBackend::find(const QString& email) const
{
    for (const BackendAccount& a : m_auth.accounts())
        if (a.email.compare(email, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

QString AccountFormsBackend::passwordOf(const QString& email) const
{
    // A password set through a reset wins over the one the account was created with. The lookup
    // uses the account's own spelling of the address, the same one resetConfirm() stores under.
    if (const BackendAccount* account = find(email))
        return m_passwords.value(account->email, account->password);
    return {};
}

void AccountFormsBackend::addUnconfirmedAccount(BackendAccount account, const QString& key)
{
    // The address is recorded and mailed before the last line, because that line moves the account
    // away and its email can't be read afterwards.
    m_unconfirmed.insert(account.email);
    m_confirmationKeys.insert(key, account.email);
    if (m_mailer)
        m_mailer(account.email, confirmationLink(key));
    m_auth.addAccount(std::move(account));
}

QString AccountFormsBackend::confirmationKeyOf(const QString& email) const
{
    // Searches the map backwards, from address to key, and matches the exact spelling, unlike
    // find(). An address without a key gives an empty string.
    return m_confirmationKeys.key(email);
}

QString AccountFormsBackend::confirmationLink(const QString& key)
{
    return QStringLiteral("https://127.0.0.1/api/v1/accounts/confirm-email/%1/").arg(key);
}

QString AccountFormsBackend::resetLinkUrl(const ResetLink& link)
{
    return QStringLiteral("https://127.0.0.1/reset-password/%1/%2/").arg(link.uid, link.token);
}

ResetLink AccountFormsBackend::resetLinkOf(const QString& email) const
{
    return m_resetLinks.value(email);
}

FixtureResponse AccountFormsBackend::signedIn(const BackendAccount& account)
{
    // The access token is issued to expire 300 seconds from now.
    const AuthResult result { m_auth.issueAccessToken(
                                  account.email, QDateTime::currentDateTimeUtc().addSecs(300)),
        m_auth.refreshTokenOf(account.email), account.user };
    return FixtureResponse::json(toJsonText(result));
}

FixtureResponse AccountFormsBackend::signIn(const RecordedRequest& request)
{
    const json::value body = request.json();
    const BackendAccount* account = find(textOfKey(body, "email"));
    FieldErrors errors;
    // An unknown address and a wrong password get the same answer. The unconfirmed state is
    // checked only afterwards, so it is told only to someone who gave the right password.
    if (!account || passwordOf(account->email) != textOfKey(body, "password")) {
        errors.add("non_field_errors", "Unable to log in with provided credentials.");
        return errors.response();
    }
    if (m_unconfirmed.contains(account->email)) {
        errors.add("non_field_errors", "E-mail is not verified.");
        return errors.response();
    }
    return signedIn(*account);
}

FixtureResponse AccountFormsBackend::registration(const RecordedRequest& request)
{
    const json::value body = request.json();
    const QString email = textOfKey(body, "email");
    const QString password1 = textOfKey(body, "password1");
    FieldErrors errors;
    if (email.isEmpty())
        errors.add("email", blank);
    else if (!looksLikeAddress(email))
        errors.add("email", "Enter a valid email address.");
    else if (find(email))
        errors.add("email", "A user is already registered with this e-mail address.");
    if (textOfKey(body, "first_name").trimmed().isEmpty())
        errors.add("first_name", blank);
    if (textOfKey(body, "last_name").trimmed().isEmpty())
        errors.add("last_name", blank);
    if (password1.isEmpty())
        errors.add("password1", blank);
    else if (password1.size() < 8)
        errors.add(
            "password1", "This password is too short. It must contain at least 8 characters.");
    if (!flagOfKey(body, "agreed_to_terms"))
        errors.add("agreed_to_terms", "You must agree to the terms and conditions.");
    // The two passwords are compared only when every field is fine by itself: a five-letter
    // password with a different repeat is reported as too short and nothing else.
    if (errors.empty() && password1 != textOfKey(body, "password2"))
        errors.add("non_field_errors", "The two password fields didn't match.");
    if (!errors.empty())
        return errors.response();

    // The serial is shared with the reset tokens, so ids are unique but may skip numbers. If it
    // stood at 4, this account gets id 1005 and the key "confirm-1005".
    const qint64 id = 1000 + ++m_serial;
    addUnconfirmedAccount({ email, password1,
                              User { .pk = id,
                                  .email = email,
                                  .firstName = textOfKey(body, "first_name"),
                                  .lastName = textOfKey(body, "last_name") },
                              Account { .id = id,
                                  .accountStatus = AccountStatus::start,
                                  .locale = QStringLiteral("US"),
                                  .userType = QStringLiteral("Patient") } },
        QStringLiteral("confirm-%1").arg(id));
    return FixtureResponse::json(R"({"detail":"Verification e-mail sent."})", 201);
}

FixtureResponse AccountFormsBackend::confirm(const RecordedRequest& request)
{
    static const QString prefix = QStringLiteral("/api/v1/auth/registration/verify-email/");
    // What follows the prefix is the key, less one closing slash: a path ending in
    // "verify-email/confirm-1005/" gives "confirm-1005".
    QString key = request.path.mid(prefix.size());
    if (key.endsWith(u'/'))
        key.chop(1);
    const QString email = m_confirmationKeys.value(key);
    const BackendAccount* account = email.isEmpty() ? nullptr : find(email);
    if (!account)
        return FixtureResponse::json(R"({"detail":"Not found."})", 404);
    m_unconfirmed.remove(account->email);
    return signedIn(*account);
}

FixtureResponse AccountFormsBackend::reset(const RecordedRequest& request)
{
    const QString email = textOfKey(request.json(), "email");
    if (!looksLikeAddress(email)) {
        FieldErrors errors;
        errors.add("email", "Enter a valid email address.");
        return errors.response();
    }
    // Unknown addresses get the same answer, so the form does not tell who has an account.
    if (const BackendAccount* account = find(email)) {
        // The uid is the user's key, or the account id if there is none, written in decimal and
        // then in URL-safe base64 without padding, so it fits in a link's path: 1001 becomes
        // "MTAwMQ".
        const QByteArray uid
            = QByteArray::number(account->user.pk.value_or(account->account.id))
                  .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        const ResetLink link { QString::fromLatin1(uid),
            QStringLiteral("reset-token-%1").arg(++m_serial) };
        m_resetLinks.insert(account->email, link);
        if (m_mailer)
            m_mailer(account->email, resetLinkUrl(link));
    }
    return FixtureResponse::json(R"({"detail":"Password reset e-mail has been sent."})");
}

FixtureResponse AccountFormsBackend::resetConfirm(const RecordedRequest& request)
{
    const json::value body = request.json();
    const QString password1 = textOfKey(body, "new_password1");
    FieldErrors errors;
    if (password1.isEmpty())
        errors.add("new_password1", blank);
    if (textOfKey(body, "new_password2").isEmpty())
        errors.add("new_password2", blank);
    else if (password1 != textOfKey(body, "new_password2"))
        errors.add("new_password2", "The two password fields didn’t match.");
    QString owner;
    // The link is looked up even when the passwords were refused, so one answer can report both.
    // Uid and token must match the same link, whose map key names the account.
    for (auto it = m_resetLinks.cbegin(); it != m_resetLinks.cend(); ++it)
        if (it->uid == textOfKey(body, "uid") && it->token == textOfKey(body, "token"))
            owner = it.key();
    if (owner.isEmpty())
        errors.add("token", "Invalid value");
    if (!errors.empty())
        return errors.response();
    // Reached only without errors, so a refused form leaves the link usable for another try.
    m_passwords.insert(owner, password1);
    m_resetLinks.remove(owner); // a link works once
    return FixtureResponse::json(R"({"detail":"Password has been reset with the new password."})");
}

void AccountFormsBackend::install()
{
    // Wraps a member function as a handler the server can call. The handler keeps a bare pointer
    // to this object, which must therefore live as long as the server may still pass it requests.
    const auto route
        = [this](FixtureResponse (AccountFormsBackend::*handler)(const RecordedRequest&)) {
              return [this, handler](const RecordedRequest& r) { return (this->*handler)(r); };
          };
    m_server.on("POST", QStringLiteral("/api/v1/auth/login/"), route(&AccountFormsBackend::signIn));
    m_server.on("POST", QStringLiteral("/api/v1/auth/registration/"),
        route(&AccountFormsBackend::registration));
    // The confirmation key is part of the path, hence the wildcard; confirm() cuts it out again,
    // so its prefix must stay in step with this pattern.
    m_server.on("GET", QStringLiteral("/api/v1/auth/registration/verify-email/*"),
        route(&AccountFormsBackend::confirm));
    m_server.on(
        "POST", QStringLiteral("/api/v1/auth/password/reset/"), route(&AccountFormsBackend::reset));
    m_server.on("POST", QStringLiteral("/api/v1/auth/password/reset/confirm/"),
        route(&AccountFormsBackend::resetConfirm));
}

} // namespace zqv::test
