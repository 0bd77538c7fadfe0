// The baseline of first_page_bench: a bare Qt Quick Controls window in the Material style
// showing two text fields and a button, as a program of its own (Qt Quick and its controls
// only). At the first frame that shows them, able to take a key, it prints the first-frame
// line (`first frame: ok=1 rss_kib=N cpu_ms=X`) and quits.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include "utils/first_frame_line.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app, [](QObject* object, const QUrl&) {
            auto* window = qobject_cast<QQuickWindow*>(object);
            if (!window)
                return;
            zqv::onFirstFrameShowing(
                window, [window] { return zqv::holdsKeyTaker(window->contentItem()); },
                [] {
                    zqv::printFirstFrameLine(true);
                    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                        Qt::QueuedConnection);
                });
        });
    engine.loadData(R"(import QtQuick
import QtQuick.Controls
ApplicationWindow {
    width: 1200
    height: 800
    visible: true
    Column {
        anchors.centerIn: parent
        width: 400
        spacing: 16
        TextField { width: parent.width; placeholderText: "E-mail" }
        TextField { width: parent.width; placeholderText: "Password"; echoMode: TextInput.Password }
        Button { width: parent.width; text: "Sign in" }
    }
}
)");
    return QCoreApplication::exec();
}
