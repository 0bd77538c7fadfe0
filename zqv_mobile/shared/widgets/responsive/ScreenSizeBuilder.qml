import QtQuick
import Zqv

// Builds the layout for the width it is given (its own, not the window's): `mobile` below
// 470, `tablet` below 850 when those exist, else `desktop`.
Item {
    id: root

    required property Component desktop
    property Component mobile: null
    property Component tablet: null

    readonly property string screenSize: Responsive.screenSize(width, mobile !== null, tablet !== null)
    readonly property alias item: loader.item

    implicitWidth: loader.implicitWidth
    implicitHeight: loader.implicitHeight

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: root.screenSize === "mobile" ? root.mobile
                       : root.screenSize === "tablet" ? root.tablet : root.desktop
    }
}
