import QtQuick
import Zqv

// Its content 15 (phone window) or 30 from the sides.
Item {
    id: root

    default property alias content: slot.data
    readonly property real sidePadding: Responsive.horizontalPadding(Window.width)

    implicitWidth: slot.implicitWidth + 2 * sidePadding
    implicitHeight: slot.implicitHeight + 0

    Column {
        id: slot
        x: root.sidePadding
        y: 0
        width: root.width - 2 * root.sidePadding
    }
}
