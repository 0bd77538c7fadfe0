import QtQuick
import Zqv

// The patient's photos of the product, one at a time with arrows, and the buttons that
// add one from the camera or the gallery. The index stays when the list changes; the photo
// shown is the one at min(index, count - 1).
Column {
    id: root

    property string upc
    property int index: 0
    /// Whether the photos are shown; their holder is read (and so made) only then.
    property bool active: false
    readonly property ProductImagesBloc imagesBloc: active ? BlocProvider.of("ProductImagesBloc") as ProductImagesBloc : null
    readonly property var imagesState: imagesBloc ? imagesBloc.state : undefined
    readonly property var images: imagesState && imagesState["case"] === "loaded" ? imagesState.images : []
    readonly property int shown: Math.max(0, Math.min(index, images.length - 1))
    readonly property color activeArrow: "#1E65BA"
    readonly property color inactiveArrow: "#9E9E9E"

    function step(by) {
        index = shown;
        if (by < 0 && index > 0)
            index = index - 1;
        else if (by > 0 && index < images.length - 1)
            index = index + 1;
    }

    objectName: "myPhotos"
    spacing: 10

    Item {
        width: root.width
        height: 32
        Text {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: "My Photos"
            textFormat: Text.PlainText
            font: AppTheme.titleSmall
            color: AppTheme.textColor
        }
        Row {
            anchors.right: parent.right
            spacing: 10
            ZQVIconButton {
                elevated: true
                objectName: "cameraButton"
                iconName: "photo_camera"
                Accessible.name: "Take a photo"
                onClicked: capture.capture("camera")
            }
            ZQVIconButton {
                elevated: true
                objectName: "galleryButton"
                iconName: "photo_library"
                Accessible.name: "Add a photo from the gallery"
                onClicked: capture.capture("gallery")
            }
        }
    }

    CenteredLoader {
        width: root.width
        implicitHeight: 60
        visible: !root.imagesState || root.imagesState["case"] !== "loaded"
    }

    Row {
        objectName: "photoStrip"
        width: root.width
        visible: root.images.length > 0
        height: visible ? 250 : 0
        ArrowButton {
            objectName: "previousPhoto"
            visible: root.images.length > 1
            iconName: "arrow_back_sharp"
            iconColor: root.shown === 0 ? root.inactiveArrow : root.activeArrow
            onClicked: root.step(-1)
        }
        ZQVImage {
            objectName: "currentPhoto"
            width: root.width - (root.images.length > 1 ? 80 : 0)
            height: 250
            persistent: false
            url: root.images.length > 0 ? root.images[root.shown].url : ""
            ZqvInk {
                anchors.fill: parent
                focusable: true
                onClicked: viewer.show()
            }
        }
        ArrowButton {
            objectName: "nextPhoto"
            visible: root.images.length > 1
            iconName: "arrow_forward_sharp"
            iconColor: root.shown === root.images.length - 1 ? root.inactiveArrow : root.activeArrow
            onClicked: root.step(1)
        }
    }

    component ArrowButton: Item {
        id: arrow
        property string iconName
        property color iconColor
        signal clicked()
        width: 40
        height: 250
        ZqvIcon {
            anchors.centerIn: parent
            width: 30
            height: 30
            name: arrow.iconName
            color: arrow.iconColor
        }
        ZqvInk {
            anchors.fill: parent
            focusable: true
            onClicked: arrow.clicked()
        }
    }

    ProductPhotoCapture {
        id: capture
        onCaptured: file => { if (root.imagesBloc) root.imagesBloc.send("addImage", { "image": file }); }
    }

    ProductImageDialog {
        id: viewer
        objectName: "imageViewerDialog"
        initialIndex: root.shown
        productImages: root.imagesBloc
        viewer: Component {
            ImageViewerScreen {}
        }
    }
}
