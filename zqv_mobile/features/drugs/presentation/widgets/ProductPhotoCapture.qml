import QtQuick
import QtQuick.Dialogs
import Zqv

// Takes a new photo of a product: from the gallery (a file dialog) or the camera (the
// camera page), then through the cropper. Uses the installed PhotoCapture instead when
// there is one (tests). Ends in `captured` with the cropped file, or in nothing.
Item {
    id: root

    readonly property PhotoCapture installed: PhotoCaptures.installed

    signal captured(string file)

    function capture(source) {
        if (installed) {
            d.waiting = true;
            installed.capture(source);
        } else if (source === "camera") {
            camera.open();
        } else {
            files.open();
        }
    }

    QtObject {
        id: d
        property bool waiting: false
    }

    Connections {
        target: root.installed
        enabled: d.waiting
        function onCaptured(file) {
            d.waiting = false;
            root.captured(file);
        }
        function onCancelled() {
            d.waiting = false;
        }
    }

    FileDialog {
        id: files
        title: "Choose a photo"
        currentFolder: PhotoCaptures.pictureFolder()
        nameFilters: ["Pictures (*.png *.jpg *.jpeg *.webp *.bmp)"]
        onAccepted: cropper.openWith(PhotoCaptures.localPath(selectedFile))
    }

    CameraCapturePage {
        id: camera
        onTaken: file => cropper.openWith(file)
    }

    CropperPage {
        id: cropper
        onCropped: file => root.captured(file)
        // The camera's picture is of no use once cropped or given up.
        onClosed: PhotoCaptures.discard(cropper.file)
    }
}
