#pragma once

#include "core/network/http_interceptor.h"

#include <QPointer>
#include <memory>

namespace zqv {

class AuthBloc;
class HttpClient;
class SessionCredentials;

/// The one interceptor of the shared HTTP client, installed by AuthBloc: adds the bearer
/// token of the session's credentials to every request that has no "Authorization" yet
/// (the client keeps it to the API's origin), and answers a request rejected for an expired
/// token ("token_not_valid") by sending it once more with a refreshed token.
class AuthInterceptor final : public HttpInterceptor {
public:
    /// The mark of a request that was already sent again with a new token.
    static constexpr const char* resentMark = "authResent";

    AuthInterceptor(
        std::shared_ptr<const SessionCredentials> credentials, AuthBloc* bloc, HttpClient* http);

    QCoro::Task<HttpRequest> onRequest(HttpRequest request) override;
    QCoro::Task<std::optional<HttpResponse>> onError(HttpError error, HttpRequest request) override;

    /// Whether an error is the back end's "your access token is not valid": status 403 with a
    /// JSON object body whose "code" is "token_not_valid". The body is read from its raw
    /// bytes, so endpoints with a text result are recognised too.
    static bool isTokenNotValid(const HttpError& error);

private:
    std::shared_ptr<const SessionCredentials> m_credentials;
    QPointer<AuthBloc> m_bloc;
    HttpClient* m_http;
};

} // namespace zqv
