// The baseline of startup_bench's whole-process starts: a bare Qt Quick Window in a
// QQmlApplicationEngine, as a program of its own that links Qt Quick only. At the window's
// first frame it prints the line the application prints with ZQV_QUIT_AT_FIRST_FRAME set,
// `first frame: ok=1 rss_kib=N cpu_ms=X`, and quits.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

long residentKibibytes()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    std::atomic<bool> reported = false;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app, [&](QObject* object, const QUrl&) {
            auto* window = qobject_cast<QQuickWindow*>(object);
            if (!window)
                return;
            QObject::connect(
                window, &QQuickWindow::frameSwapped, &app,
                [&] {
                    if (reported.exchange(true))
                        return;
                    timespec cpu {};
                    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
                    std::printf("first frame: ok=1 rss_kib=%ld cpu_ms=%.1f\n", residentKibibytes(),
                        double(cpu.tv_sec) * 1000.0 + double(cpu.tv_nsec) / 1e6);
                    std::fflush(stdout);
                    QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
                },
                Qt::DirectConnection);
        });
    engine.loadData("import QtQuick\nWindow { width: 1200; height: 800; visible: true }");
    return QCoreApplication::exec();
}
