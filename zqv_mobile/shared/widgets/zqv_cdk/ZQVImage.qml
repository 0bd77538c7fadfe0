import QtQuick
import Zqv

// A network image from the disk cache that fades in; an empty URL, one that is not http or
// https (addresses come from the back end), or a failure shows the fallback box.
// `cacheKey` (the URL without its query) is the key the cache files it under.
Item {
    id: root

    property string url
    /// Off for pictures that must not be written to disk (a patient's own photos).
    property bool persistent: true
    readonly property string cacheKey: ZqvKit.cacheKey(url)
    readonly property bool showsFallback: url === "" || cached.failed || image.status === Image.Error

    CachedImageSource {
        id: cached
        url: ZqvKit.isNetworkImage(root.url) ? root.url : ""
        persistent: root.persistent
    }

    implicitWidth: 100
    implicitHeight: 100

    Image {
        id: image
        anchors.fill: parent
        source: cached.source
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        visible: !root.showsFallback
        opacity: status === Image.Ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 500 } }
    }

    Rectangle {
        objectName: "fallback"
        anchors.fill: parent
        visible: root.showsFallback
        color: "transparent"
        border.width: 1
        border.color: AppColors.hairline
        ZqvIcon {
            anchors.centerIn: parent
            width: Math.min(24, parent.width)
            height: width
            name: "image_not_supported"
            color: "#000000"
        }
    }
}
