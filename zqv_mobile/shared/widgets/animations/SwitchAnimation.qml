import QtQuick

// Replacing `component` fades the old content out and the new one in (100 ms).
Item {
    id: root

    property Component component: null
    readonly property alias item: current.item

    implicitWidth: current.implicitWidth
    implicitHeight: current.implicitHeight

    Loader {
        id: current
        anchors.fill: parent
        sourceComponent: root.component
        opacity: 1
        onLoaded: { opacity = 0; fadeIn.restart() }
        NumberAnimation { id: fadeIn; target: current; property: "opacity"; from: 0; to: 1; duration: 100; easing.type: Easing.OutCubic }
    }
}
