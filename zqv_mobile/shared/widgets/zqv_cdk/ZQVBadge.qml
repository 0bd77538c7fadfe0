import QtQuick
import Zqv

// A pill with a centred label: 10 left and right, 2 above, 3 below.
Rectangle {
    id: root

    property string text
    property font textFont: Qt.font({ family: AppTheme.fontFamily, pixelSize: 14, weight: Font.Bold })
    property color textColor: "#FFFFFF"
    /// A fixed width; the label's width when unset (negative).
    property real fixedWidth: -1

    implicitWidth: fixedWidth >= 0 ? fixedWidth : label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 5
    radius: Math.min(100, height / 2)

    Text {
        id: label
        x: 10
        y: 2
        width: parent.width - 20
        text: root.text
        textFormat: Text.PlainText
        font: root.textFont
        color: root.textColor
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
    }
}
