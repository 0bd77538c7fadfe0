import QtQuick
import QtQuick.Controls
import Zqv

// The square outlined button with three dots that opens the more-actions sheet.
Button {
    id: root

    objectName: "moreActionsButton"
    implicitWidth: 33
    implicitHeight: 33
    padding: 0
    Accessible.name: "More actions"
    contentItem: Item {
        ZqvIcon {
            anchors.centerIn: parent
            width: 20
            height: 20
            name: "more_horiz"
            color: AppTheme.primary
        }
    }
    background: Rectangle {
        color: root.down ? "#141E65BA" : "transparent"
        border.width: 1
        border.color: AppTheme.primary
        radius: 4
    }
    ZqvFocusRing { shown: root.visualFocus; controlRadius: 4 }
}
