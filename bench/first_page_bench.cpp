// Start-up to the first usable page: the whole process, from the fork to the first frame
// that shows the sign-in page with its fields and buttons drawn and able to take a key, at two
// moments: as the page enters (the first frame of its enter transition, where it already
// takes keys) and settled (the transition over). The application's own program runs with
// ZQV_QUIT_AT_FIRST_FRAME=entering:SignInRoute or SignInRoute, so that it prints its
// resident memory and CPU time at that frame and quits; the baseline is a bare
// Qt Quick Controls window in the Material style with two text fields and a button, as a
// program of its own (first_page_bare_window), which prints the same line at its first frame
// showing them.
//
// The process runs with a throw-away home and a private secret service (PrivateSession), so
// the start-up opens its own preferences, database and keyring, never the user's; no
// sign-in is stored, so the start-up ends on the sign-in page. One unmeasured start of each
// program comes first: it makes the database and fills the caches.
#include "bench_session.h"
#include "program_start.h"
#include "ratio_reporter.h"

#include <cstdio>

namespace {

using zqv::bench::ProgramStart;

struct Program {
    const char* path;
    const char* quitAt;
};

constexpr Program applicationEntering { ZQV_APPLICATION_PROGRAM, "entering:SignInRoute" };
constexpr Program application { ZQV_APPLICATION_PROGRAM, "SignInRoute" };
constexpr Program bareForm { ZQV_BARE_FORM_PROGRAM, "1" };

void measure(benchmark::State& state, const Program& program)
{
    double cpu = 0;
    double resident = 0;
    for (auto _ : state) {
        const ProgramStart start = zqv::bench::startProgram(program.path, program.quitAt, true);
        if (!start.ok) {
            state.SkipWithError(start.error.c_str());
            break;
        }
        state.SetIterationTime(start.milliseconds / 1000.0);
        cpu += start.cpuMilliseconds;
        resident += start.residentMebibytes;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["rss_mib"] = benchmark::Counter(resident, benchmark::Counter::kAvgIterations);
}

// Interleaved rounds (entering, settled, bare, entering, ...), paired by the reporter, so
// that a slow moment of a busy machine moves one pair rather than the figure.
void BM_SignInPageEnteringProcess(benchmark::State& state)
{
    measure(state, applicationEntering);
}

void BM_SignInPageProcess(benchmark::State& state)
{
    measure(state, application);
}

void BM_BareFormProcess(benchmark::State& state)
{
    measure(state, bareForm);
}

} // namespace

int main(int argc, char** argv)
{
    const zqv::bench::ProgramBenchSession session(argc, argv);

    for (const Program& program : { application, bareForm }) {
        const ProgramStart first = zqv::bench::startProgram(program.path, program.quitAt, false);
        if (!first.ok) {
            std::fprintf(
                stderr, "a first start of %s failed: %s\n", program.path, first.error.c_str());
            return 1;
        }
    }
    constexpr int rounds = 7;
    for (int round = 0; round < rounds; ++round) {
        benchmark::RegisterBenchmark("BM_SignInPageEnteringProcess", BM_SignInPageEnteringProcess)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark("BM_SignInPageProcess", BM_SignInPageProcess)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark("BM_BareFormProcess", BM_BareFormProcess)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_SignInPageEnteringProcess/iterations:3/manual_time",
        "BM_BareFormProcess/iterations:3/manual_time");
    reporter.printRatio("BM_SignInPageProcess/iterations:3/manual_time",
        "BM_BareFormProcess/iterations:3/manual_time");
    benchmark::Shutdown();
    return 0;
}
