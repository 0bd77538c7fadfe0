// Start-up to the first frame of the application's window, against a bare Qt Quick Window in
// a QQmlApplicationEngine on the same platform.
//
// Every start runs in a child forked from this process, so that each one begins as a run of
// the application does: a new application object, service locator, engine and window. The
// application's child runs what runApplication runs up to the event loop (the same
// functions), then the loop until the window's first frameSwapped; the baseline's child
// loads the bare window the same way. A child measures from just before its application
// object to that frame and writes the time back: loading the libraries and forking are in
// neither figure.
//
// The whole process is measured too: the application's own program, run with
// ZQV_QUIT_AT_FIRST_FRAME so that it prints its resident memory and CPU time at its first
// frame and quits, against a bare window as a program of its own (startup_bare_window,
// linking Qt Quick only). These starts count from just before the fork, so loading the
// libraries is in them; each prints its resident memory (RSS) at the first frame.
//
// The process runs with a throw-away home and a private secret service (PrivateSession), so
// the start-up opens its own preferences, database and keyring, never the user's. One
// unmeasured start of each kind comes first: it makes the database and fills the caches, so
// the figures are those of a start after the first one.
#include "bench_session.h"
#include "main.h"
#include "program_start.h"
#include "ratio_reporter.h"
#include "utils/first_frame_line.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double processCpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

enum class Kind { application, bareWindow, applicationProgram, bareWindowProgram };

/// What a child writes back.
struct Report {
    bool ok = false;
    double milliseconds = 0;
    double cpuMilliseconds = 0; ///< of all the child's threads over the same span
    double residentMebibytes = 0; ///< at the first frame; programs only
    char platform[96] = {};
    char error[256] = {};
};

constexpr int childPatienceMs = zqv::bench::programPatienceMs;

const char* graphicsApiName(QSGRendererInterface::GraphicsApi api)
{
    switch (api) {
    case QSGRendererInterface::Software:
        return "software";
    case QSGRendererInterface::OpenGL:
        return "OpenGL";
    case QSGRendererInterface::Direct3D11:
        return "Direct3D 11";
    case QSGRendererInterface::Vulkan:
        return "Vulkan";
    case QSGRendererInterface::Metal:
        return "Metal";
    case QSGRendererInterface::Null:
        return "null";
    default:
        return "other";
    }
}

void copyText(char* target, std::size_t size, const QString& text)
{
    std::snprintf(target, size, "%s", text.toUtf8().constData());
}

/// One start, in the child; writes its report to `fd` and ends the child.
[[noreturn]] void startAndReport(Kind kind, int fd)
{
    Report report;
    const Clock::time_point begin = Clock::now();
    const double cpuAtBegin = processCpuMilliseconds();
    int argc = 1;
    char name[] = "startup_bench";
    char* argv[] = { name, nullptr };
    QGuiApplication app(argc, argv);

    QQuickWindow* window = nullptr;
    std::atomic<bool> framed = false;
    std::atomic<Clock::rep> frameAt = 0;
    std::atomic<double> cpuAtFrame = 0;
    const auto watch = [&](QObject* object, const QUrl&) {
        window = qobject_cast<QQuickWindow*>(object);
        if (!window)
            return;
        zqv::onFirstFrame(window, [&] {
            frameAt = Clock::now().time_since_epoch().count();
            cpuAtFrame = processCpuMilliseconds();
            framed = true;
            QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
        });
    };
    QTimer::singleShot(childPatienceMs, &app, [&] {
        copyText(report.error, sizeof report.error, QStringLiteral("no frame within 60 s"));
        QCoreApplication::quit();
    });

    // Kept to the end: the child ends with _exit, nothing is torn down.
    std::unique_ptr<zqv::Runtime> runtime;
    std::optional<QCoro::Task<void>> started;
    std::unique_ptr<QQmlApplicationEngine> bare;
    if (kind == Kind::application) {
        zqv::nameApplication();
        const std::optional<QString> link
            = zqv::DesktopDeepLinkSource::linkFromArguments(app.arguments());
        zqv::prepareInterface();
        runtime = std::make_unique<zqv::Runtime>();
        QObject::connect(&runtime->engine, &QQmlApplicationEngine::objectCreated, &app, watch);
        started.emplace(zqv::startUp(*runtime, link));
    } else {
        bare = std::make_unique<QQmlApplicationEngine>();
        QObject::connect(bare.get(), &QQmlApplicationEngine::objectCreated, &app, watch);
        bare->loadData("import QtQuick\nWindow { width: 1200; height: 800; visible: true }");
    }
    QCoreApplication::exec();

    if (framed) {
        report.milliseconds = std::chrono::duration<double, std::milli>(
            Clock::duration(frameAt.load()) - begin.time_since_epoch())
                                  .count();
        report.cpuMilliseconds = cpuAtFrame - cpuAtBegin;
        report.ok = true;
        if (kind == Kind::application && !runtime->root) {
            report.ok = false; // the start-up error window's frame
            copyText(report.error, sizeof report.error, QStringLiteral("the start-up failed"));
        }
    }
    const char* api = window && window->rendererInterface()
        ? graphicsApiName(window->rendererInterface()->graphicsApi())
        : "none";
    copyText(report.platform, sizeof report.platform,
        QStringLiteral("%1, scene graph: %2")
            .arg(QGuiApplication::platformName(), QLatin1StringView(api)));
    const ssize_t written = write(fd, &report, sizeof report);
    _exit(written == sizeof report ? 0 : 1);
}

/// Runs a program (the application's or the bare window's) until its first frame.
Report startProgram(Kind kind, bool quiet)
{
    const zqv::bench::ProgramStart start = zqv::bench::startProgram(
        kind == Kind::applicationProgram ? ZQV_APPLICATION_PROGRAM : ZQV_BARE_WINDOW_PROGRAM, "1",
        quiet);
    Report report;
    report.ok = start.ok;
    report.milliseconds = start.milliseconds;
    report.cpuMilliseconds = start.cpuMilliseconds;
    report.residentMebibytes = start.residentMebibytes;
    copyText(report.platform, sizeof report.platform, QStringLiteral("its own program"));
    copyText(report.error, sizeof report.error, QString::fromStdString(start.error));
    return report;
}

/// Runs one start in a child and waits for its report. `quiet`: the child's output goes
/// nowhere (every measured start would print the same warnings).
Report startInChild(Kind kind, bool quiet)
{
    if (kind == Kind::applicationProgram || kind == Kind::bareWindowProgram)
        return startProgram(kind, quiet);
    Report report;
    int fds[2];
    if (pipe(fds) != 0) {
        copyText(report.error, sizeof report.error, QStringLiteral("no pipe"));
        return report;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (quiet) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        startAndReport(kind, fds[1]);
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        copyText(report.error, sizeof report.error, QStringLiteral("fork failed"));
        return report;
    }

    pollfd wait { fds[0], POLLIN, 0 };
    Report received;
    const bool answered = poll(&wait, 1, childPatienceMs + 30000) == 1
        && read(fds[0], &received, sizeof received) == sizeof received;
    close(fds[0]);
    if (!answered)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!answered) {
        copyText(report.error, sizeof report.error, QStringLiteral("the start reported nothing"));
        return report;
    }
    return received;
}

void measure(benchmark::State& state, Kind kind)
{
    double cpu = 0;
    double resident = 0;
    for (auto _ : state) {
        const Report report = startInChild(kind, true);
        if (!report.ok) {
            state.SkipWithError(report.error);
            break;
        }
        state.SetIterationTime(report.milliseconds / 1000.0);
        cpu += report.cpuMilliseconds;
        resident += report.residentMebibytes;
    }
    // Next to the wall time, the CPU time tells work from waiting (disk, D-Bus, the scheduler).
    state.counters["child_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    if (kind == Kind::applicationProgram || kind == Kind::bareWindowProgram)
        state.counters["rss_mib"]
            = benchmark::Counter(resident, benchmark::Counter::kAvgIterations);
}

void BM_ApplicationStartup(benchmark::State& state)
{
    measure(state, Kind::application);
}
BENCHMARK(BM_ApplicationStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_BareQuickWindow(benchmark::State& state)
{
    measure(state, Kind::bareWindow);
}
BENCHMARK(BM_BareQuickWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ApplicationProcess(benchmark::State& state)
{
    measure(state, Kind::applicationProgram);
}
BENCHMARK(BM_ApplicationProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_BareWindowProcess(benchmark::State& state)
{
    measure(state, Kind::bareWindowProgram);
}
BENCHMARK(BM_BareWindowProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

/// The ratio of the wall times, of the children's CPU times and of the programs' resident
/// memory at their first frame.
class StartupReporter : public RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            for (const auto& [counter, value] : run.counters)
                m_counters[run.benchmark_name()][counter].push_back(value.value);
        }
        RatioReporter::ReportRuns(runs);
    }

    void printRatios(const std::string& measured, const std::string& baseline) const
    {
        printRatio(measured, baseline);
        for (const char* counter : { "child_cpu_ms", "rss_mib" })
            printPairedRatio(std::string("ratio of ") + counter + " " + measured + " / " + baseline,
                counterValues(measured, counter), counterValues(baseline, counter));
        const std::vector<double>& a = counterValues(measured, "rss_mib");
        const std::vector<double>& b = counterValues(baseline, "rss_mib");
        if (!a.empty() && !b.empty())
            std::printf("resident memory at the first frame: %.1f MiB, bare window %.1f MiB\n",
                a.back(), b.back());
    }

private:
    const std::vector<double>& counterValues(const std::string& name, const char* counter) const
    {
        static const std::vector<double> none;
        const auto run = m_counters.find(name);
        if (run == m_counters.end())
            return none;
        const auto values = run->second.find(counter);
        return values == run->second.end() ? none : values->second;
    }

    std::map<std::string, std::map<std::string, std::vector<double>>> m_counters;
};

} // namespace

int main(int argc, char** argv)
{
    const zqv::bench::ProgramBenchSession session(argc, argv);
    const Report application = startInChild(Kind::application, false);
    const Report bareWindow = startInChild(Kind::bareWindow, false);
    for (const Kind kind : { Kind::applicationProgram, Kind::bareWindowProgram }) {
        const Report program = startInChild(kind, false);
        if (!program.ok) {
            std::fprintf(stderr, "a first start of a program failed: %s\n", program.error);
            return 1;
        }
    }
    if (!application.ok || !bareWindow.ok) {
        std::fprintf(stderr, "a first start failed: %s\n",
            application.ok ? bareWindow.error : application.error);
        return 1;
    }
    std::printf(
        "platform: application %s; bare window %s\n", application.platform, bareWindow.platform);

    StartupReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios("BM_ApplicationStartup/min_time:3.000/manual_time",
        "BM_BareQuickWindow/min_time:3.000/manual_time");
    reporter.printRatios("BM_ApplicationProcess/min_time:3.000/manual_time",
        "BM_BareWindowProcess/min_time:3.000/manual_time");
    benchmark::Shutdown();
    return 0;
}
