import QtQuick
import Zqv

// A one-line message at the bottom of its parent for a few seconds; a new message replaces
// the one on screen.
Rectangle {
    id: root

    property alias text: label.text
    property int duration: 4000

    function show(message) {
        hideTimer.stop()
        label.text = message
        root.visible = true
        hideTimer.start()
    }

    visible: false
    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    height: label.implicitHeight + 28
    color: "#323232"

    Text {
        id: label
        objectName: "snackBarText"
        anchors.verticalCenter: parent.verticalCenter
        x: 16
        width: parent.width - 32
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: "#FFFFFF"
    }

    Timer {
        id: hideTimer
        interval: root.duration
        onTriggered: root.visible = false
    }
}
