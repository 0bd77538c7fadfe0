// The baseline of startup_bench's whole-process starts: a bare Qt Quick Window in a
// QQmlApplicationEngine, as a program of its own that links Qt Quick only. At the window's
// first frame it prints the line the application prints with ZQV_QUIT_AT_FIRST_FRAME set,
// `first frame: ok=1 rss_kib=N cpu_ms=X`, and quits.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "utils/first_frame_line.h"

#include <atomic>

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
                    zqv::printFirstFrameLine(true);
                    QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
                },
                Qt::DirectConnection);
        });
    engine.loadData("import QtQuick\nWindow { width: 1200; height: 800; visible: true }");
    return QCoreApplication::exec();
}
