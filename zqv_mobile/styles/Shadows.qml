pragma ComponentBehavior: Bound
import QtQuick

// A rounded box with a soft shadow of `shadowColor` (blur 2, no spread, no offset),
// drawn as fading rings so that no graphical effect is needed.
Item {
    id: root

    property color shadowColor: "#28000000"
    property real radius: 5
    property color color: "#FFFFFF"
    property bool shadowVisible: true

    Repeater {
        model: root.shadowVisible ? 2 : 0
        Rectangle {
            required property int index
            anchors.fill: parent
            anchors.margins: -(2 - index)
            radius: root.radius + (2 - index)
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(root.shadowColor.r, root.shadowColor.g, root.shadowColor.b,
                                  root.shadowColor.a * (index === 0 ? 0.35 : 0.8))
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.color
    }
}
