import QtQuick
import QtQuick.Controls
import Zqv

// A flat icon button: compact, no inner margin, as large as its icon (24 unless given).
AbstractButton {
    id: root

    property string iconName
    property color iconColor: "#000000"
    property real iconSize: 24

    padding: 0
    implicitWidth: iconSize
    implicitHeight: iconSize
    contentItem: ZqvIcon {
        name: root.iconName
        color: root.iconColor
        width: root.iconSize
        height: root.iconSize
    }
    // The ink shows the focus ring when the keyboard reaches the button.
    background: ZqvInk { radius: root.iconSize / 2; enabled: false }
}
