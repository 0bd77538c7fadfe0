import QtQuick
import QtQuick.Controls
import Zqv

// One picture full screen, zoomable.
Page {
    id: root

    property string url

    signal closeRequested()

    objectName: "singleImageViewer"

    header: ZQVAppBar {
        toolbarHeight: 60
        canPop: false
        titleItem: Item {
            ViewerBackButton {
                id: back
                anchors.verticalCenter: parent.verticalCenter
                onClicked: root.closeRequested()
            }
            Text {
                anchors.left: back.right
                anchors.verticalCenter: parent.verticalCenter
                text: "IMAGE VIEWER"
                textFormat: Text.PlainText
                font: AppTheme.titleLarge
                color: "#FFFFFF"
            }
        }
    }
    background: Rectangle { color: "#000000" }

    // A gallery of one page, whose only scroll is the zoomed picture: it bounces on every
    // platform, as the photo gallery does.
    ZoomablePicture {
        anchors.fill: parent
        url: root.url
        boundsBehavior: Flickable.DragAndOvershootBounds
    }
}
