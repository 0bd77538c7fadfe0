import QtQuick

// Its content while `shown`, nothing otherwise; its height slides between the two.
Item {
    id: root

    property bool shown: true
    property int duration: 300
    default property alias content: slot.data

    clip: true
    implicitWidth: slot.childrenRect.width
    implicitHeight: shown ? slot.childrenRect.height : 0
    Behavior on implicitHeight { NumberAnimation { duration: root.duration; easing.type: Easing.OutCubic } }

    Item {
        id: slot
        width: parent.width
        height: childrenRect.height
        visible: root.shown || root.height > 0
    }
}
