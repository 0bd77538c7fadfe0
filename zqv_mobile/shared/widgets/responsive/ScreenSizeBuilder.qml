import QtQuick
import Zqv

// Builds the layout for the width it is given (its own, not the window's): `mobile` below
// 470, `tablet` below 850 when those exist, else `desktop`. Nothing is built before it has
// a width: a layout that places it later would otherwise get a phone layout first, built
// only to be thrown away.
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
        active: root.width > 0
        sourceComponent: root.screenSize === "mobile" ? root.mobile
                       : root.screenSize === "tablet" ? root.tablet : root.desktop
    }
}
