// The baseline of startup_bench's whole-process starts: a bare Qt Quick Window in a
// QQmlApplicationEngine, as a program of its own that links Qt Quick only. At the window's
// first frame it prints the line the application prints with ZQV_QUIT_AT_FIRST_FRAME set,
// `first frame: ok=1 rss_kib=N cpu_ms=X`, and quits.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "utils/first_frame_line.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app, [](QObject* object, const QUrl&) {
            if (auto* window = qobject_cast<QQuickWindow*>(object))
                zqv::quitAtFirstFrame(window, true);
        });
    engine.loadData("import QtQuick\nWindow { width: 1200; height: 800; visible: true }");
    return QCoreApplication::exec();
}
