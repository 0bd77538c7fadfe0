#pragma once

// The line a program prints at its window's first frame when the start-up benchmarks run it
// (the application with ZQV_QUIT_AT_FIRST_FRAME set, and the benchmarks' bare windows):
// `first frame: ok=1 rss_kib=N cpu_ms=X`. Header only, so that the bare window programs
// need nothing of the application's library.

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>

namespace zqv {

/// Resident memory of this process in KiB (0 where /proc is not there).
inline long residentKibibytes()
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

/// Prints the first-frame line to standard output; `ok` is 0 for a window that is not the
/// application's own (its start-up error window).
inline void printFirstFrameLine(bool ok)
{
    timespec cpu {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("first frame: ok=%d rss_kib=%ld cpu_ms=%.1f\n", ok ? 1 : 0, residentKibibytes(),
        double(cpu.tv_sec) * 1000.0 + double(cpu.tv_nsec) / 1e6);
    std::fflush(stdout);
}

/// Calls `firstFrame` once, when `window` has swapped its first frame, on the thread that
/// swaps it (the render thread, where there is one), so that what it takes is the frame's
/// own moment.
template <class Callback> void onFirstFrame(QQuickWindow* window, Callback firstFrame)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [done, firstFrame] {
            if (!done->exchange(true))
                firstFrame();
        },
        Qt::DirectConnection);
}

/// Calls `framed` once, on the thread that swaps it, when `window` has swapped the first frame
/// drawn while `shows()` held. `shows` runs on the interface's thread, once per frame before
/// the frame takes the items' state, and on a short timer, which asks for a frame when it
/// holds and none is coming.
template <class Shows, class Callback>
void onFirstFrameShowing(QQuickWindow* window, Shows shows, Callback framed)
{
    struct Progress {
        std::atomic<bool> showsNow = false; ///< as the interface's thread saw it last
        std::atomic<bool> frameShows = false; ///< of the frame being drawn
        std::atomic<bool> done = false;
    };
    auto progress = std::make_shared<Progress>();
    QObject::connect(window, &QQuickWindow::afterAnimating, window,
        [progress, shows] { progress->showsNow = shows(); });
    QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window,
        [progress] { progress->frameShows = progress->showsNow.load(); }, Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [progress, framed] {
            if (progress->frameShows && !progress->done.exchange(true))
                framed();
        },
        Qt::DirectConnection);
    auto* poll = new QTimer(window);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, window, [progress, shows, window, poll] {
        if (progress->done) {
            poll->stop();
        } else if (!progress->showsNow && shows()) {
            progress->showsNow = true;
            window->update();
        }
    });
    poll->start();
}

/// Whether an item under `item` is shown, enabled and takes the keyboard focus by Tab (a
/// text field, a button).
inline bool holdsKeyTaker(const QQuickItem* item)
{
    if (!item->isVisible() || !item->isEnabled())
        return false;
    if (item->activeFocusOnTab())
        return true;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(), holdsKeyTaker);
}

/// At `window`'s first frame, prints the first-frame line and quits the application.
inline void quitAtFirstFrame(QQuickWindow* window, bool ok)
{
    onFirstFrame(window, [ok] {
        printFirstFrameLine(ok);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    });
}

} // namespace zqv
