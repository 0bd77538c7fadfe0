import QtQuick
import QtQuick.Controls

// A circular progress indicator centred in the space it is given.
Item {
    id: root

    readonly property BlocBuilderStyle style: BlocBuilderStyle {}

    objectName: "centeredLoader"
    implicitWidth: indicator.implicitWidth
    implicitHeight: indicator.implicitHeight

    BusyIndicator {
        id: indicator
        anchors.centerIn: parent
        running: root.visible
    }
}
