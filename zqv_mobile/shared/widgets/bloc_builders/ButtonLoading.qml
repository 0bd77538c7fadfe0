import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// Shown by submit buttons in place of their label while a request runs: a white circular
// indicator in a 20 × 20 box, centred across the width it is given.
Item {
    id: root

    readonly property BlocBuilderStyle style: BlocBuilderStyle {}

    objectName: "buttonLoading"
    implicitWidth: style.buttonLoaderSize
    implicitHeight: style.buttonLoaderSize

    BusyIndicator {
        anchors.centerIn: parent
        width: root.style.buttonLoaderSize
        height: root.style.buttonLoaderSize
        padding: 0
        running: root.visible
        Material.accent: root.style.buttonLoaderColor
    }
}
