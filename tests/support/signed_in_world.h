#pragma once

#include "core/models/value_record.h"
#include "core/network/http_client.h"
#include "support/loopback_world.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <functional>
#include <type_traits>

namespace zqv::test {

/// The sample world on loopback and an HTTP client whose requests carry the access token of
/// one of the world's accounts (the first of its user type): what the wire tests of the REST
/// clients and the state holders' tests run against. The sign-in request is not kept among
/// the server's requests.
class SignedInWorld : public LoopbackWorld {
public:
    explicit SignedInWorld(const QString& userType = QStringLiteral("Doctor"));
    /// Lets the requests still in flight be answered before the server stops, so that what
    /// waits on them (a holder closed with its screen) ends too.
    ~SignedInWorld();

    /// Whether the server listens and the sign-in worked.
    bool ok() const { return m_ok; }

    HttpClient http;
    sample::SampleSignIn signIn;
    QByteArray token;

private:
    bool m_ok = false;
};

/// A call of a REST client with its result in text form (empty for a call without one), so
/// that one table holds every endpoint of the client.
template <class Client> using ClientCall = std::function<QCoro::Task<QString>(Client&)>;

template <class Client, class F> QCoro::Task<QString> resultTextOf(F call, Client& client)
{
    using Result = typename decltype(call(client))::value_type;
    if constexpr (std::is_void_v<Result>) {
        co_await call(client);
        co_return QString();
    } else {
        co_return textOf(co_await call(client));
    }
}

template <class Client, class F> ClientCall<Client> clientCall(F call)
{
    return [call](Client& client) { return resultTextOf(call, client); };
}

/// Checks that the server received exactly one request, with this method, path, raw query
/// (empty: no "?" at all) and body, the bearer token and the JSON content type. Reports
/// through QTest: look at QTest::currentTestFailed() after it.
void compareOnlyRequest(const FixtureServer& server, const QByteArray& token,
    const QByteArray& method, const QString& path, const QByteArray& query, const QByteArray& body);

inline void compareOnlyRequest(const SignedInWorld& session, const QByteArray& method,
    const QString& path, const QByteArray& query, const QByteArray& body)
{
    compareOnlyRequest(session.server, session.token, method, path, query, body);
}

} // namespace zqv::test
