#pragma once

#include "core/models/value_record.h"
#include "core/network/http_client.h"
#include "support/fixture_server.h"
#include "support/sample_backend.h"
#include "support/signed_in_world.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <functional>

namespace zqv::test {

/// The sample back end on a loopback server and an HTTP client whose requests carry the
/// access token of the sample's clinician: what the wire tests of the REST clients run
/// against. The sign-in request is not kept among the server's requests.
class SignedInBackend {
public:
    SignedInBackend();

    /// Whether the server listens and the sign-in worked.
    bool ok() const { return m_ok; }

    FixtureServer server;
    SampleBackend backend { server };
    HttpClient http;
    QByteArray token;

private:
    bool m_ok = false;
};

/// Checks that the server received exactly one request, with this method, path, raw query
/// (empty: no "?" at all) and body, the bearer token and the JSON content type. Reports
/// through QTest: look at QTest::currentTestFailed() after it.
void compareOnlyRequest(const SignedInBackend& session, const QByteArray& method,
    const QString& path, const QByteArray& query, const QByteArray& body);

} // namespace zqv::test
