import QtQuick
import QtQuick.Controls
import Zqv

// A product's picture full screen over the whole window.
ZqvModalPopup {
    id: root

    property string url

    objectName: "singleImageDialog"
    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    padding: 0
    closePolicy: Popup.CloseOnEscape
    background: Rectangle { color: "#000000" }

    SingleImageViewer {
        anchors.fill: parent
        url: root.url
        onCloseRequested: root.close()
    }
}
