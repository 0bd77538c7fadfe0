/*
 * Signs in one account of the sample world and keeps an HTTP client that sends its token, then
 * checks what the server recorded. The constructor works in a fixed order: pick the account, start
 * the server, log in, add the interceptor, forget the login request. The destructor drains the
 * network before the client and the server go.
 */
#include "support/signed_in_world.h"

#include "features/auth/data/api/auth_client.h"
#include "support/await_task.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <algorithm>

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

SignedInWorld::SignedInWorld(const QString& userType)
    : signIn(account(userType))
{
    // An account without an email ends the setup before the server is started, and m_ok stays
    // false.
    if (signIn.email.isEmpty() || !start())
        return;
    http.setBaseUrl(server.baseUrl());
    AuthClientImpl auth(&http);
    token = awaitTask(auth.login(signIn.email, signIn.password)).accessToken.toUtf8();
    http.addInterceptor(std::make_shared<BearerInterceptor>(token));
    server.clearRequests();
    m_ok = !token.isEmpty();
}

SignedInWorld::~SignedInWorld()
{
    const auto inFlight = [this] {
        // Replies are children of their network manager and stay there once finished until
        // deleted, so the test is whether one still runs, not whether there are any.
        const auto replies = http.network()->findChildren<QNetworkReply*>();
        return std::ranges::any_of(replies, [](QNetworkReply* r) { return r->isRunning(); });
    };
    // Gives up after ten seconds and carries on with the teardown.
    QTest::qWaitFor([&] { return !inFlight(); }, 10000);
    // Deletes the finished replies while the client still exists. http is destroyed after this
    // body, and the base class with its server after that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void compareOnlyRequest(const FixtureServer& server, const QByteArray& token,
    const QByteArray& method, const QString& path, const QByteArray& query, const QByteArray& body)
{
    // A failed comparison returns at once, so first() is not reached on an empty list.
    QCOMPARE(server.requests().size(), 1);
    const RecordedRequest& sent = server.requests().first();
    QCOMPARE(sent.method, method);
    QCOMPARE(sent.path, path);
    // A bare "?" leaves the raw query empty too, so the comparison of the text alone would miss
    // it.
    QCOMPARE(sent.hasQuery, !query.isEmpty());
    QCOMPARE(sent.rawQuery, query);
    QCOMPARE(sent.header("authorization"), "Bearer " + token);
    QCOMPARE(sent.header("content-type"), QByteArray("application/json"));
    QCOMPARE(sent.body, body);
    // The body {"id":7} needs a content length of 8. With an empty body the header is not checked.
    if (!body.isEmpty())
        QCOMPARE(sent.header("content-length"), QByteArray::number(body.size()));
}

} // namespace zqv::test
