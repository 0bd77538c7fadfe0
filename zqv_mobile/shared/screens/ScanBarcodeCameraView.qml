import QtQuick
import QtMultimedia
import Zqv
import Zqv.Media

// The scanning screen's live picture, from the back camera where there is one. Its camera runs
// while the session may use it; the screen hands the video sink to the session. A machine
// without a camera gets a line saying so (Qt would otherwise show a made-up test picture).
Item {
    id: root

    required property BarcodeScanSession session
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

    readonly property bool hasCamera: devices.videoInputs.length > 0

    Loader {
        active: root.hasCamera
        sourceComponent: liveCamera
    }
    Component {
        id: liveCamera
        CaptureSession {
            videoOutput: output // qmllint disable unqualified
            camera: Camera {
                cameraDevice: root.backCamera() // qmllint disable unqualified
                torchMode: Camera.TorchOff
                // Released as soon as the session ends, before the page is gone.
                active: root.session.cameraPermitted && !root.session.closed // qmllint disable unqualified
            }
        }
    }
    VideoOutput {
        id: output
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
    }
    Text {
        objectName: "noCameraLine"
        anchors.centerIn: parent
        visible: !root.hasCamera
        text: "No camera found"
        textFormat: Text.PlainText
        color: "#ffffff"
        font: AppTheme.bodyLarge
    }
}
