import QtQuick
import Zqv

// Its content 15 (phone window) or 30 from the sides.
Item {
    id: root

    default property alias content: slot.data
    readonly property real sidePadding: Responsive.horizontalPadding(Window.width)

    implicitWidth: slot.childrenRect.width + 2 * sidePadding
    implicitHeight: slot.childrenRect.height

    Item {
        id: slot
        anchors { fill: parent; leftMargin: root.sidePadding; rightMargin: root.sidePadding }
    }
}
