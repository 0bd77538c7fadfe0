import QtQuick
import Zqv

// A tappable row: its content 10 from top and bottom.
Item {
    id: root

    default property alias content: slot.data

    signal tapped()

    implicitWidth: slot.childrenRect.width
    implicitHeight: slot.childrenRect.height + 20

    ZqvInk {
        anchors.fill: parent
        focusable: true
        onClicked: root.tapped()
    }
    Item {
        id: slot
        anchors { fill: parent; topMargin: 10; bottomMargin: 10 }
    }
}
