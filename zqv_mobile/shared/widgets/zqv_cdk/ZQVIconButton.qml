import QtQuick
import QtQuick.Controls
import Zqv

// The kit's icon button. Flat by default: compact, no inner margin, as large as its icon
// (24 unless given). `elevated`: raised in the secondary colour, at least 32 × 32, with a
// white icon.
AbstractButton {
    id: root

    property bool elevated: false
    property string iconName
    property color iconColor: elevated ? "#FFFFFF" : "#000000"
    property real iconSize: 24

    padding: 0
    implicitWidth: elevated ? Math.max(32, iconSize) : iconSize
    implicitHeight: implicitWidth
    contentItem: Item {
        ZqvIcon {
            anchors.centerIn: parent
            width: root.iconSize
            height: root.iconSize
            name: root.iconName
            color: root.iconColor
        }
    }
    // The ink shows the focus ring when the keyboard reaches the button.
    background: ZqvInk {
        radius: root.elevated ? 4 : root.iconSize / 2
        enabled: false

        Rectangle {
            z: -1
            anchors.fill: parent
            visible: root.elevated
            radius: 4
            color: root.down ? Qt.darker(AppTheme.secondary, 1.15) : AppTheme.secondary
        }
    }
}
