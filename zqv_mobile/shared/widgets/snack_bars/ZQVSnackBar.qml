import QtQuick
import QtQuick.Controls
import Zqv

// A notice along the bottom of the window: the text on a green band for four seconds, or
// until swiped down. Shown through ZQVSnackBars, which keeps one on screen at a time.
Popup {
    id: root

    property string text
    property int duration: 4000

    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 400
    height: label.implicitHeight + 28
    modal: false
    focus: false
    padding: 0
    closePolicy: Popup.NoAutoClose
    background: Rectangle { color: "#5BB15B" }

    Text {
        id: label
        objectName: "snackBarText"
        anchors.verticalCenter: parent.verticalCenter
        x: 16
        width: parent.width - 32
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: "#FFFFFF"
        transform: Translate { y: Math.max(0, swipe.translation.y) }
    }

    DragHandler {
        id: swipe
        target: null
        xAxis.enabled: false
        onActiveChanged: if (!active && translation.y > 20) root.close()
    }

    Timer {
        running: root.opened
        interval: root.duration
        onTriggered: root.close()
    }

    onClosed: destroy()
}
