import QtQuick
import Zqv

// One picture fitted whole into its page at first, zoomed with a pinch or the wheel and
// moved when zoomed; a loader while it loads.
Flickable {
    id: root

    property string url
    property bool persistent: true

    contentWidth: Math.max(width, picture.width * picture.scale)
    contentHeight: Math.max(height, picture.height * picture.scale)
    interactive: picture.scale > 1
    boundsBehavior: ScrollBehaviorModified.scrollPhysics
    clip: true

    ZQVImage {
        id: picture
        width: root.width
        height: root.height
        url: root.url
        persistent: root.persistent
        // Sharp when zoomed, decoded again only at each doubling of the zoom.
        detail: Math.pow(2, Math.ceil(Math.log(scale) / Math.LN2))
        transformOrigin: Item.TopLeft
        PinchHandler {
            target: null
            onActiveScaleChanged: picture.scale = Math.max(1, Math.min(4, activeScale))
        }
        WheelHandler {
            target: null
            onWheel: event => picture.scale = Math.max(1, Math.min(4, picture.scale * (event.angleDelta.y > 0 ? 1.1 : 1 / 1.1)))
        }
    }
}
