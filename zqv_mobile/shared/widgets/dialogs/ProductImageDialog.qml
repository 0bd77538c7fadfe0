import QtQuick
import QtQuick.Controls
import Zqv

// The full-screen viewer of a product's photos. It hands `productImages` to `viewer`
// without owning it: the photo screen that made the holder closes it.
ZqvModalPopup {
    id: root

    property int initialIndex: 0
    property var productImages: null
    /// The viewer page; it gets initialIndex and productImages, and its closeRequested
    /// signal, when it has one, closes the dialog.
    property Component viewer: null

    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { color: "#000000" }

    function show() {
        open()
    }

    contentItem: Loader {
        // A viewer of its own for every opening, made when the dialog opens and let go when
        // it closes: it starts at the photo it was opened for, never where the previous
        // opening was left.
        active: root.visible
        sourceComponent: root.viewer
        onLoaded: {
            if (item.hasOwnProperty("initialIndex"))
                item.initialIndex = root.initialIndex
            // Bound, not copied: the photo screen's holder may come after the viewer.
            if (item.hasOwnProperty("productImages"))
                item.productImages = Qt.binding(() => root.productImages)
            // A viewer that closes itself (its last photo deleted) closes the dialog.
            if (item.hasOwnProperty("closeRequested"))
                item.closeRequested.connect(root.close)
        }
    }
}
