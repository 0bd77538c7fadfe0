import QtQuick
import Zqv

// A network image from the disk cache that fades in, decoded at the size it is shown; an
// empty URL, one that is not http or https (addresses come from the back end), or a failure
// shows the fallback box. `cacheKey` (the URL without its query) is the key the cache files
// it under.
Item {
    id: root

    property string url
    /// Off for a patient's own photos: never written to disk, fetched over https only.
    property bool persistent: true
    /// How many times its size the picture may be drawn (a zoomed one): decoded that larger.
    property real detail: 1
    readonly property string cacheKey: ZqvKit.cacheKey(url)
    readonly property bool showsFallback: url === "" || cached.failed || image.status === Image.Error

    CachedImageSource {
        id: cached
        url: ZqvKit.isNetworkImage(root.url) ? root.url : ""
        persistent: root.persistent
        decodeSize: Qt.size(root.width * root.detail * Screen.devicePixelRatio,
                            root.height * root.detail * Screen.devicePixelRatio)
    }

    implicitWidth: 100
    implicitHeight: 100

    Image {
        id: image
        anchors.fill: parent
        source: cached.source
        // Decoded already, off this thread: held in memory, and no second copy in Qt's cache.
        asynchronous: false
        cache: false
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
