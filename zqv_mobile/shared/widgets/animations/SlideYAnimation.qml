import QtQuick

// Its content while `shown`, nothing otherwise; its height slides between the two with the
// fast-out-slow-in curve.
Item {
    id: root

    property bool shown: true
    property int duration: 300
    default property alias content: slot.data
    readonly property alias easing: slide.easing

    clip: true
    implicitWidth: slot.childrenRect.width
    implicitHeight: shown ? slot.childrenRect.height : 0
    Behavior on implicitHeight {
        NumberAnimation {
            id: slide
            duration: root.duration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
        }
    }

    Item {
        id: slot
        width: parent.width
        height: childrenRect.height
        visible: root.shown || root.height > 0
    }
}
