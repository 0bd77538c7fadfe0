import QtQuick
import Zqv

// The application window. Its first frame is the splash, drawn with Qt Quick alone; the
// shell (AppShell.qml: the application-wide state holders, the routed pages and dialogs,
// with the controls and their style) is made once that frame is up, so the window shows as
// soon as it can. The splash route's page looks the same, so the swap does not show.
Window {
    id: window

    required property ZQVApp app

    title: app.title
    width: 1200
    height: 800
    visible: false

    SplashScreen {
        anchors.fill: parent
        visible: shell.status !== Loader.Ready
    }

    Loader {
        id: shell

        property bool requested: false

        anchors.fill: parent
    }

    function showShell() {
        AppFonts.load();
        shell.setSource("AppShell.qml", { app: window.app, window: window });
    }

    // Once, after the first frame; from the event loop, not from inside the rendering.
    onFrameSwapped: {
        if (shell.requested)
            return;
        shell.requested = true;
        // Qt 6.4 describes Qt.callLater as a property, not as a method.
        Qt.callLater(showShell) // qmllint disable type
    }
}
