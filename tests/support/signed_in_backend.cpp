/*
 * Starts the fixture server, signs in the sample's first account through the real auth client, and
 * gives the HTTP client an interceptor that adds the token to later requests.
 */
#include "support/signed_in_backend.h"

#include "features/auth/data/api/auth_client.h"
#include "support/await_task.h"

#include <QTest>

namespace zqv::test {

namespace {

/// Stands in for the sign-in state: every request carries the signed-in account's token.
class BearerInterceptor : public HttpInterceptor {
public:
    explicit BearerInterceptor(QByteArray token)
        : m_token(std::move(token))
    {
    }
    QCoro::Task<HttpRequest> onRequest(HttpRequest request) override
    {
        request.setHeader("Authorization", "Bearer " + m_token);
        co_return request;
    }

private:
    QByteArray m_token;
};

} // namespace

SignedInBackend::SignedInBackend()
{
    // Leaves m_ok false and the token empty, so a test has to check ok() before it sends anything.
    if (!server.start())
        return;
    backend.install();
    http.setBaseUrl(server.baseUrl());
    const SampleSignIn& clinician = backend.signIns().first();
    AuthClientImpl auth(&http);
    token = awaitTask(auth.login(clinician.email, clinician.password)).accessToken.toUtf8();
    // Added after the login, so the sign-in request itself carries no token.
    http.addInterceptor(std::make_shared<BearerInterceptor>(token));
    // compareOnlyRequest expects exactly one recorded request, which must be the test's own.
    server.clearRequests();
    m_ok = !token.isEmpty();
}

void compareOnlyRequest(const SignedInBackend& session, const QByteArray& method,
    const QString& path, const QByteArray& query, const QByteArray& body)
{
    compareOnlyRequest(session.server, session.token, method, path, query, body);
}

} // namespace zqv::test
