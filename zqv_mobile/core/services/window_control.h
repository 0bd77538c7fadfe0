#pragma once

#include <QSize>
#include <QString>

class QWindow;

namespace zqv {

/// The desktop window's options on Linux and Windows. The window is an ordinary top-level
/// window, so it is shown in the task bar.
struct WindowOptions {
    QSize minimumSize { 470, 470 }; // both sides are the mobile breakpoint
    QString title = QStringLiteral("Corvantis");
};

/// Whether this platform takes window options (Linux and Windows; not macOS or mobile).
constexpr bool platformTakesWindowOptions()
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID) || defined(Q_OS_WIN)
    return true;
#else
    return false;
#endif
}

/// Applies the options to the window, then shows and focuses it. A failure to show or focus
/// does not stop the start-up.
void showWithOptions(QWindow& window, const WindowOptions& options);

} // namespace zqv
