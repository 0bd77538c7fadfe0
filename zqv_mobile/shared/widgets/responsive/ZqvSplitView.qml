import QtQuick
import Zqv

// The list alone below 470 of its own width; from there list and detail side by side in
// two equal halves, aligned at the top.
Item {
    id: root

    required property Component listBuilder
    required property Component detailBuilder

    readonly property bool sideBySide: Responsive.screenSize(width, true, false) === "desktop"
    readonly property alias listItem: list.item
    readonly property alias detailItem: detail.item

    implicitWidth: 400
    implicitHeight: Math.max(list.implicitHeight, detail.implicitHeight)

    Loader {
        id: list
        width: root.sideBySide ? root.width / 2 : root.width
        height: root.height
        sourceComponent: root.listBuilder
    }
    Loader {
        id: detail
        x: root.width / 2
        width: root.width / 2
        height: root.height
        active: root.sideBySide
        visible: active
        sourceComponent: root.detailBuilder
    }
}
