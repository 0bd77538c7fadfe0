import QtQuick
import QtQuick.Controls
import Zqv

// The outlined square button of the name field: 35 × 35, an icon in the link colour.
AbstractButton {
    id: root

    property string iconName
    property real iconSize: 20

    implicitWidth: 35
    implicitHeight: 35
    padding: 0
    Accessible.name: iconName

    contentItem: Item {
        ZqvIcon {
            anchors.centerIn: parent
            width: root.iconSize
            height: root.iconSize
            name: root.iconName
            color: "#1E65BA"
        }
    }
    background: Rectangle {
        color: root.down ? "#141E65BA" : "transparent"
        border.width: 1
        border.color: "#1E65BA"
        radius: 4
    }
    ZqvFocusRing { shown: root.visualFocus; controlRadius: 4 }
}
