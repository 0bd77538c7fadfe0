#include "support/signed_in_backend.h"

#include "features/auth/data/api/auth_client.h"
#include "support/await_task.h"

namespace zqv::test {

namespace {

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
    if (!server.start())
        return;
    backend.install();
    http.setBaseUrl(server.baseUrl());
    const SampleSignIn& clinician = backend.signIns().first();
    AuthClientImpl auth(&http);
    token = awaitTask(auth.login(clinician.email, clinician.password)).accessToken.toUtf8();
    http.addInterceptor(std::make_shared<BearerInterceptor>(token));
    server.clearRequests();
}

} // namespace zqv::test
