import QtQuick
import QtQuick.Controls
import Zqv

// The flat text button that closes its dialog; "Close" unless labelled.
Button {
    id: root

    property string label
    property var dialog: null

    text: label === "" ? "Close" : label
    flat: true
    leftPadding: 8
    rightPadding: 8
    topPadding: 5
    bottomPadding: 5
    leftInset: 0
    rightInset: 0
    topInset: 0
    bottomInset: 0
    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        font: AppTheme.labelLarge
        color: AppTheme.primary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    ZqvFocusRing { shown: root.visualFocus; controlRadius: 4 }

    background: Rectangle {
        radius: 4
        color: root.down ? Qt.rgba(0.12, 0.4, 0.73, 0.12) : "transparent"
    }
    onClicked: if (root.dialog) root.dialog.close()
}
