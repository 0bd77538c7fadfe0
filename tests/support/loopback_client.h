#pragma once

#include "core/errors/error_services.h"
#include "core/network/http_client.h"
#include "support/accounts_harness.h"
#include "support/fixture_server.h"

#include <memory>

namespace zqv::test {

/// A REST client `Impl` on a loopback fixture server that each case programs, with the
/// failures shown through the error handler recorded: the fixture of a state holder's tests.
template <class Client, class Impl> class LoopbackClient {
public:
    LoopbackClient() { provideFailureServices({ &errors, nullptr }); }
    ~LoopbackClient()
    {
        client.reset();
        provideFailureServices({});
    }
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    /// Listens on loopback and points the HTTP client there; false when no port was bound.
    bool start()
    {
        if (!server.start())
            return false;
        http.setBaseUrl(server.baseUrl());
        return true;
    }

    RecordingErrorHandler errors;
    FixtureServer server;
    HttpClient http;
    std::shared_ptr<Client> client = std::make_shared<Impl>(&http);
};

} // namespace zqv::test
