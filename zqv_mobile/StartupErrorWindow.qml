import QtQuick
import QtQuick.Controls

// Shown when a start-up step fails, in place of a splash screen that would never end.
ApplicationWindow {
    id: window

    required property string message

    // Qt 6.4 types Qt.application as the QML-only base, without displayName.
    title: (Qt.application as Application).displayName
    width: 640
    height: 240
    visible: false

    Label {
        anchors.fill: parent
        anchors.margins: 24
        text: "Corvantis could not start.\n\n" + window.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
}
