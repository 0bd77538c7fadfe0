/*
 * Puts the session's access token on outgoing requests and recovers those the back end rejects
 * because of that token. The token is read from the shared credentials at each request, so a
 * sign-out or refresh takes effect on the next one. On a rejection the bloc supplies a new token,
 * and the request goes through the client once more.
 */
#include "features/auth/applications/blocs/auth/auth_interceptor.h"

#include "core/network/http_client.h"
#include "features/auth/applications/blocs/auth/auth_bloc.h"
#include "features/auth/applications/blocs/auth/session_credentials.h"
#include "features/auth/data/api/auth_client.h"

namespace zqv {

AuthInterceptor::AuthInterceptor(
    std::shared_ptr<const SessionCredentials> credentials, AuthBloc* bloc, HttpClient* http)
    : m_credentials(std::move(credentials))
    , m_bloc(bloc)
    , m_http(http)
{
}

QCoro::Task<HttpRequest> AuthInterceptor::onRequest(HttpRequest request)
{
    // A header the caller set stays. A request for another origin loses the token in the
    // client, which alone decides where credentials may go.
    const std::optional<QString>& token = m_credentials->accessToken();
    if (token && !request.hasHeader("authorization"))
        request.setHeader("Authorization", bearerAuthorization(*token).toUtf8());
    co_return request;
}

bool AuthInterceptor::isTokenNotValid(const HttpError& error)
{
    const auto& response = error.response();
    if (error.kind() != HttpError::Kind::Response || !response || response->status != 403)
        return false;
    boost::system::error_code ec;
    const boost::json::value body
        = boost::json::parse(boost::json::string_view(response->rawBody.constData(),
                                 std::size_t(response->rawBody.size())),
            ec);
    // A 403 with an empty, non-JSON or non-object body is an ordinary refusal and must not trigger
    // a refresh.
    if (ec || !body.is_object())
        return false;
    const auto* code = body.as_object().if_contains("code");
    return code && code->is_string() && code->as_string() == "token_not_valid";
}

QCoro::Task<std::optional<HttpResponse>> AuthInterceptor::onError(
    HttpError error, HttpRequest request)
{
    // A rejected refresh must not ask for another refresh, and the mark limits each request to one
    // resend.
    const bool isRefresh = request.path == QLatin1String(AuthClient::refreshPath);
    if (!isTokenNotValid(error) || isRefresh || request.extra.contains(QLatin1String(resentMark)))
        co_return std::nullopt;

    std::optional<QString> token;
    if (m_bloc) {
        auto refresh = m_bloc->refreshForRequest();
        token = co_await std::move(refresh);
    }
    // No token means the bloc is gone, the session is over or the refresh failed; the caller then
    // gets a cancellation instead of the 403.
    if (!token)
        throw HttpError::cancelled(std::move(request));

    // Replaces the rejected token; onRequest leaves a header that is already set.
    request.setHeader("Authorization", bearerAuthorization(*token).toUtf8());
    request.extra.insert(QLatin1String(resentMark), true);
    // A failure of the second request reaches the caller as it is.
    auto resend = m_http->send(std::move(request));
    co_return co_await std::move(resend);
}

} // namespace zqv
