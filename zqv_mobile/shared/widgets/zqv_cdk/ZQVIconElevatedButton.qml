import QtQuick
import QtQuick.Controls
import Zqv

// A raised icon button in the secondary colour, no inner margin, at least 32 × 32.
Button {
    id: root

    property string iconName
    property color iconColor: "#FFFFFF"

    padding: 0
    leftInset: 0
    rightInset: 0
    topInset: 0
    bottomInset: 0
    implicitWidth: 32
    implicitHeight: 32
    contentItem: Item {
        ZqvIcon {
            anchors.centerIn: parent
            width: 24
            height: 24
            name: root.iconName
            color: root.iconColor
        }
    }
    ZqvFocusRing { shown: root.visualFocus; controlRadius: 4 }

    background: Rectangle {
        radius: 4
        color: root.down ? Qt.darker(AppTheme.secondary, 1.15) : AppTheme.secondary
    }
}
