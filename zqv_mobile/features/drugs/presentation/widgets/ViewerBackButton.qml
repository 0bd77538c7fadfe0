import QtQuick
import QtQuick.Controls
import Zqv

// The back arrow of the full-screen viewers, which are popups over the page rather than
// pages of a router: it closes the viewer only.
ToolButton {
    id: root

    objectName: "viewerBackButton"
    width: 48
    height: 48
    padding: 0
    flat: true
    Accessible.name: qsTr("Back")
    contentItem: Item {
        ZqvIcon {
            anchors.centerIn: parent
            width: 24
            height: 24
            name: "arrow_back"
            color: "#FFFFFF"
        }
    }
    background: ZqvInk { inkColor: "#33FFFFFF"; focusRingColor: "#FFFFFF"; radius: 24; enabled: false }
}
