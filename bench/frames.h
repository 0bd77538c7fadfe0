#pragma once

// Waiting for the frames of a window of the whole application, as the frame benchmarks do:
// each wait asks for a new frame, so the window draws one frame after another.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QQuickWindow>
#include <QTimer>

#include <functional>

namespace zqv::bench {

/// A frame that does not come by then is broken.
constexpr int framePatienceMs = 10000;

/// Waits for `window`'s next frame; false when none comes.
inline bool nextFrameSwapped(QQuickWindow* window)
{
    QEventLoop loop;
    bool swapped = false;
    const QMetaObject::Connection done = QObject::connect(
        window, &QQuickWindow::frameSwapped, &loop,
        [&] {
            swapped = true;
            loop.quit();
        },
        Qt::QueuedConnection);
    QTimer::singleShot(framePatienceMs, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
    QObject::disconnect(done);
    return swapped;
}

/// Draws frames of `window` until one is drawn while `shown` holds (asked as the frame's
/// scene is taken, before it is drawn), within `patienceMs`; gives the time from `since` to
/// that frame's swap in milliseconds, or a negative value when no such frame came.
inline double millisecondsToFrameShowing(QQuickWindow* window, const QElapsedTimer& since,
    const std::function<bool()>& shown, int patienceMs)
{
    bool shownInFrame = false;
    double swappedAt = -1;
    const QMetaObject::Connection taken = QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window, [&] { shownInFrame = shown(); },
        Qt::DirectConnection);
    const QMetaObject::Connection drawn = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&] {
            if (shownInFrame && swappedAt < 0)
                swappedAt = double(since.nsecsElapsed()) / 1e6;
        },
        Qt::DirectConnection);
    QElapsedTimer waited;
    waited.start();
    while (swappedAt < 0 && waited.elapsed() < patienceMs && nextFrameSwapped(window)) { }
    QObject::disconnect(taken);
    QObject::disconnect(drawn);
    return swappedAt;
}

} // namespace zqv::bench
