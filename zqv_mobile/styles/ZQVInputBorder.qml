import QtQuick
import Zqv

// The kit's input border: an outline with corners of radius 5 and a solid side in `color`
// (black at 16 % unless given), `sideWidth` wide, around the field's fill.
Item {
    id: root

    property color color: AppTheme.inputBorder
    property real sideWidth: 1
    /// The field's fill inside the border (none unless given).
    property color fillColor: "transparent"

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.inputRadius
        color: root.fillColor
        border.width: root.sideWidth
        border.color: root.color
    }
}
