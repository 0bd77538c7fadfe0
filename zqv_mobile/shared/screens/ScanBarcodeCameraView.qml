import QtQuick
import QtMultimedia
import Zqv

// The scanning screen's live picture, from the back camera where there is one. Its camera runs
// while the session may use it; the screen hands the video sink to the session.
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

    Camera {
        id: camera
        cameraDevice: root.backCamera()
        torchMode: Camera.TorchOff
        // Released as soon as the session ends, before the page is gone.
        active: root.session.cameraPermitted && !root.session.closed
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
