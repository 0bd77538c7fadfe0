pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zqv

// The patient's photos of a product full screen, one page each, zoomable, from
// `initialIndex`; the shown one can be deleted after a confirmation. When the last photo
// is gone the viewer closes.
Page {
    id: root

    property int initialIndex: 0
    property var productImages: null
    readonly property var imagesState: productImages ? productImages.state : undefined
    readonly property bool loaded: !!imagesState && imagesState["case"] === "loaded"
    readonly property var images: loaded ? imagesState.images : []

    signal closeRequested()

    objectName: "imageViewer"

    // The dialog sets the index after making the page: the gallery goes there once it has
    // its pages.
    function showInitial() {
        if (d.placed || gallery.count === 0)
            return;
        d.placed = true;
        gallery.currentIndex = Math.min(initialIndex, gallery.count - 1);
        gallery.positionViewAtIndex(gallery.currentIndex, ListView.Beginning);
    }

    /// The index of the photo in view: what a delete acts on, whatever moved the view there
    /// (a swipe, the placing at the start, a new list of photos).
    function shownIndex() {
        const inView = gallery.indexAt(gallery.contentX + gallery.width / 2,
                                       gallery.contentY + gallery.height / 2);
        return inView >= 0 ? inView : Math.max(0, Math.min(gallery.currentIndex, images.length - 1));
    }

    QtObject {
        id: d
        property bool placed: false
    }

    onInitialIndexChanged: {
        d.placed = false;
        showInitial();
    }

    onImagesStateChanged: {
        if (loaded && images.length === 0)
            closeRequested();
    }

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
            Button {
                objectName: "deletePhotoButton"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                visible: root.loaded
                implicitWidth: 30
                implicitHeight: 30
                padding: 0
                Accessible.name: "Delete this image"
                contentItem: Item {
                    ZqvIcon {
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        name: "delete"
                        color: "#FFFFFF"
                    }
                }
                background: Rectangle {
                    color: "transparent"
                    border.width: 1
                    border.color: "#FFFFFF"
                    radius: 4
                }
                ZqvFocusRing { controlRadius: 4; ringColor: "#FFFFFF" }
                onClicked: confirmation.open()
            }
        }
    }

    background: Rectangle { color: "#000000" }

    CenteredLoader {
        anchors.fill: parent
        visible: !root.loaded
    }

    ListView {
        id: gallery
        objectName: "gallery"
        anchors.fill: parent
        visible: root.loaded
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        // The photo gallery bounces on every platform, as it is drawn, not by the platform's
        // rule (its pictures, once zoomed, follow the rule).
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        model: root.images
        onCountChanged: {
            root.showInitial();
            followTheView();
        }
        // The current photo is the one in view: a new list of photos resets the index but
        // may leave the view where it was.
        function followTheView() {
            const shown = root.shownIndex();
            if (width > 0 && !moving && shown !== currentIndex)
                currentIndex = shown;
        }
        onContentXChanged: followTheView()
        delegate: ZoomablePicture {
            required property var modelData
            width: gallery.width
            height: gallery.height
            url: modelData.url
            persistent: false
        }
    }

    AreYouSureDialog {
        id: confirmation
        objectName: "deletePhotoConfirmation"
        message: "Are you sure you want to delete this image?"
        onConfirmed: dialog => {
            const index = root.shownIndex();
            if (root.images.length > 0)
                root.productImages.send("deleteImage", { "imageId": root.images[index].id });
            dialog.close();
        }
    }
}
