/*
 * Turns each account operation into one HTTP request. `compose` builds it from method, path, query
 * and body, `fetch` sends it and decodes the answer into the type named in its template argument,
 * and the awaited result goes back to the caller. Short bodies are made by textFields, records by
 * toJson, and the patient profile by a table of optional fields. No method catches anything, so a
 * failure leaves through the returned task.
 */
#include "features/auth/data/api/auth_client.h"

#include "core/network/http_client.h"
#include "core/network/url_forming.h"

namespace zqv {

namespace json = boost::json;

namespace {

// Calls are made into a local and then awaited: g++ 12 destroys some temporaries of a
// co_await expression twice.

json::object textFields(std::initializer_list<std::pair<const char*, QString>> fields)
{
    // A flat object of strings. An empty value still gets its key, and a key given twice keeps the
    // last value.
    json::object body;
    for (const auto& [key, value] : fields)
        body[key] = toJsonString(value);
    return body;
}

} // namespace

AuthClientImpl::AuthClientImpl(HttpClient* http)
    : m_http(http)
{
}

// The arguments are taken by value here and in the methods below: a coroutine keeps such
// parameters in its frame, where references could dangle once the caller has moved on.
QCoro::Task<AuthResult> AuthClientImpl::login(QString email, QString password)
{
    auto request = m_http->compose(HttpMethod::Post, QStringLiteral("/api/v1/auth/login/"), {},
        json::value(textFields({ { "email", email }, { "password", password } })));
    auto call = m_http->fetch<AuthResult>(std::move(request));
    co_return co_await std::move(call);
}

QCoro::Task<RefreshTokenResult> AuthClientImpl::refreshToken(QString refresh)
{
    // The path is the public constant of AuthClient, so a change there moves this call as well.
    auto request = m_http->compose(HttpMethod::Post, QString::fromLatin1(refreshPath), {},
        json::value(textFields({ { "refresh", refresh } })));
    auto call = m_http->fetch<RefreshTokenResult>(std::move(request));
    co_return co_await std::move(call);
}

QCoro::Task<Account> AuthClientImpl::myAccount(std::optional<QString> authorization)
{
    // `NoBody {}` fills the body's position so that the header list can follow it.
    auto request = m_http->compose(HttpMethod::Get, QStringLiteral("/api/v1/accounts/my/"), {},
        NoBody {}, { { "Authorization", authorization } });
    auto call = m_http->fetch<Account>(std::move(request));
    co_return co_await std::move(call);
}

QCoro::Task<QString> AuthClientImpl::createAccount(RegistrationAccount account)
{
    auto request = m_http->compose(
        HttpMethod::Post, QStringLiteral("/api/v1/auth/registration/"), {}, toJson(account));
    auto call = m_http->fetch<QString>(std::move(request));
    co_return co_await std::move(call);
}

QCoro::Task<AuthResult> AuthClientImpl::confirmEmail(QString key)
{
    // Throws before anything is sent when the key is a dot segment.
    const QString path
        = QStringLiteral("/api/v1/auth/registration/verify-email/") + pathSegment(key) + u'/';
    // For the key abc this asks for /api/v1/auth/registration/verify-email/abc/?login=true. The
    // answer is decoded like that of a login, with both tokens and the user.
    auto request = m_http->compose(HttpMethod::Get, path, { { QStringLiteral("login"), "true" } });
    auto call = m_http->fetch<AuthResult>(std::move(request));
    co_return co_await std::move(call);
}

QCoro::Task<QString> AuthClientImpl::resendVerificationEmail(QString email)
{
    auto request = m_http->compose(HttpMethod::Post,
        QStringLiteral("/api/v1/auth/registration/resend-verification-email/"), {},
        json::value(textFields({ { "email", email } })));
    auto call = m_http->fetch<QString>(std::move(request));
    co_return co_await std::move(call);
}

QCoro::Task<QString> AuthClientImpl::forgotPassword(QString email)
{
    auto request = m_http->compose(HttpMethod::Post, QStringLiteral("/api/v1/auth/password/reset/"),
        {}, json::value(textFields({ { "email", email } })));
    auto call = m_http->fetch<QString>(std::move(request));
    co_return co_await std::move(call);
}

QCoro::Task<QString> AuthClientImpl::forgotPasswordConfirm(ForgotPasswordConfirmModel model)
{
    auto request = m_http->compose(HttpMethod::Post,
        QStringLiteral("/api/v1/auth/password/reset/confirm/"), {}, toJson(model));
    auto call = m_http->fetch<QString>(std::move(request));
    co_return co_await std::move(call);
}

QCoro::Task<QString> AuthClientImpl::createPatientProfile(PatientProfileArgs profile)
{
    json::object body;
    // Points into `profile` instead of copying; that holds across the await because the parameter
    // lives in the coroutine frame. A field added to PatientProfileArgs needs a row here, or it is
    // silently not sent.
    const std::pair<const char*, const std::optional<QString>*> fields[] = {
        { "address_street_1", &profile.addressStreet1 },
        { "address_street_2", &profile.addressStreet2 },
        { "city", &profile.city },
        { "country", &profile.country },
        { "dob", &profile.dob },
        { "gender", &profile.gender },
        { "phone_number", &profile.phoneNumber },
        { "sku", &profile.sku },
        { "state", &profile.state },
        { "zipcode", &profile.zipcode },
    };
    for (const auto& [key, value] : fields) {
        // The first star follows the pointer, the second opens the optional. With only city set to
        // "Oslo" the body is {"city":"Oslo"}; a present but empty string is sent too, and with no
        // field set an empty object goes out.
        if (*value)
            body[key] = toJsonString(**value);
    }
    auto request = m_http->compose(
        HttpMethod::Put, QStringLiteral("/api/v1/patients/"), {}, json::value(std::move(body)));
    auto call = m_http->fetch<QString>(std::move(request));
    co_return co_await std::move(call);
}

} // namespace zqv
