#pragma once

#include "support/fixture_server.h"

#include "sample_backend/sample_backend.h"

#include <QString>

namespace zqv::test {

/// The sample world behind a recording fixture server on loopback: every request the
/// server's own rules do not take is answered by the world, and the world's addresses
/// (pictures, documents) name the server. A test reads the world as the requests have left
/// it, and programs a rule of the server only for a failure, a held answer or a case the
/// world does not hold.
class LoopbackWorld {
public:
    /// Listens on loopback; false when no port was bound.
    bool start();

    /// What the world answers to `request` (for an answer a test held back).
    FixtureResponse answer(const RecordedRequest& request) const;

    /// The sample account of the user type ("Patient", "Doctor", ...); empty when none.
    sample::SampleSignIn account(const QString& userType) const;

    sample::SampleWorld& world() { return backend.world(); }

    FixtureServer server;
    sample::SampleBackend backend;
};

} // namespace zqv::test
