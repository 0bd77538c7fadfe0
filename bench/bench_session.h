#pragma once

// The first lines of a benchmark program's main(), before anything reads the home or the
// session bus.

#include "support/private_session.h"

#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace zqv::bench {

/// Runs the benchmark with a throw-away home and a private secret service (PrivateSession:
/// the application's preferences, database and keyring are its own, never the user's), on
/// the offscreen platform unless QT_QPA_PLATFORM says otherwise. Make it first in main(): it
/// starts the program again inside the session.
class BenchSession {
public:
    BenchSession(int& argc, char** argv)
        : m_session(argc, argv)
    {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    /// Why there is no secret service; empty when there is one.
    QString missingService() const { return m_session.missingService(); }

private:
    zqv::test::PrivateSession m_session;
};

/// A benchmark session for a Google Benchmark program that starts the application's own
/// program: it also takes the benchmark options off the command line and says so when the
/// session has no secret service (the program's stored sign-in check then fails at once).
class ProgramBenchSession : public BenchSession {
public:
    ProgramBenchSession(int& argc, char** argv)
        : BenchSession(argc, argv)
    {
        benchmark::Initialize(&argc, argv);
        if (!missingService().isEmpty())
            std::printf("no private secret service (%s): the stored sign-in check fails at once\n",
                qPrintable(missingService()));
    }
};

} // namespace zqv::bench
