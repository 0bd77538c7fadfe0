#pragma once

#include "core/network/http_client.h"
#include "support/fixture_server.h"
#include "support/sample_backend.h"

#include <QByteArray>

namespace zqv::test {

/// The sample back end on a loopback port and an HTTP client signed in with its first
/// account (a clinician): every request carries that account's bearer token, as after a
/// sign-in. The requests of the sign-in itself are cleared.
struct SignedInBackend {
    SignedInBackend();

    /// Whether the server listens and the sign-in succeeded.
    bool ok() const { return !token.isEmpty(); }

    FixtureServer server;
    SampleBackend backend { server };
    HttpClient http;
    QByteArray token;
};

} // namespace zqv::test
