import QtQuick
import QtQuick.Controls
import QtMultimedia
import Zqv

// The camera view that reads one barcode. It knows nothing of products: the first code read
// is handed on once through `scanned`, and the page that shows it closes.
Page {
    id: screen

    /// A picture shown and scanned in place of the camera (previews and tests).
    property url stillSource: ""
    readonly property alias session: session

    /// The first code read; at most once.
    signal scanned(string code)
    /// The bar's back button.
    signal backRequested()

    background: Rectangle { color: "#000000" }

    header: ZQVSimpleAppBar {
        title: "Drugs Barcode Scanning"
        canPop: true
        onBackRequested: screen.backRequested()
    }

    BarcodeScanSession {
        id: session
        videoSink: cameraLoader.item ? cameraLoader.item.videoSink : null
        onScanned: code => screen.scanned(code)
    }

    Loader {
        id: cameraLoader
        anchors.fill: parent
        active: screen.stillSource.toString() === ""
        sourceComponent: cameraView
    }

    Image {
        id: still
        objectName: "stillPreview"
        anchors.fill: parent
        visible: screen.stillSource.toString() !== ""
        source: screen.stillSource
        fillMode: Image.PreserveAspectCrop
        onStatusChanged: if (status === Image.Ready) session.submitImageSource(source)
    }

    Component {
        id: cameraView

        Item {
            readonly property alias videoSink: output.videoSink

            MediaDevices { id: devices }

            // The back camera where there is one, else the default.
            function backCamera() {
                const inputs = devices.videoInputs;
                for (let i = 0; i < inputs.length; ++i)
                    if (inputs[i].position === CameraDevice.BackFace)
                        return inputs[i];
                return devices.defaultVideoInput;
            }

            Camera {
                id: camera
                cameraDevice: parent.backCamera()
                torchMode: Camera.TorchOff
                // Released as soon as the session ends, before the page is gone.
                active: session.cameraPermitted && !session.closed
            }
            CaptureSession {
                camera: camera
                videoOutput: output
            }
            VideoOutput {
                id: output
                anchors.fill: parent
                fillMode: VideoOutput.PreserveAspectCrop
            }
        }
    }

    Component.onDestruction: session.finish()
}
