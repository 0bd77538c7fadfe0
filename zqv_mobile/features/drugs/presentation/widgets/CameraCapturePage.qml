import QtQuick
import QtQuick.Controls
import QtMultimedia
import Zqv

// The camera page: the live picture and a button that takes a photo into a file of the
// run's own.
ZqvModalPopup {
    id: root

    signal taken(string file)

    objectName: "cameraCapture"
    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    padding: 0
    closePolicy: Popup.CloseOnEscape
    background: Rectangle { color: "#000000" }

    MediaDevices { id: devices }

    Page {
        anchors.fill: parent
        background: Rectangle { color: "#000000" }
        header: ZQVAppBar {
            toolbarHeight: 60
            canPop: false
            titleItem: Item {
                ViewerBackButton {
                    id: back
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: root.close()
                }
                Text {
                    anchors.left: back.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Take a photo"
                    textFormat: Text.PlainText
                    font: AppTheme.titleLarge
                    color: "#FFFFFF"
                }
            }
        }

        CaptureSession {
            camera: Camera {
                active: root.opened && devices.videoInputs.length > 0
            }
            imageCapture: ImageCapture {
                id: still
                onImageSaved: (requestId, path) => {
                    root.close();
                    root.taken(path);
                }
            }
            videoOutput: output
        }
        VideoOutput {
            id: output
            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectFit
        }
        Text {
            anchors.centerIn: parent
            visible: devices.videoInputs.length === 0
            text: "No camera was found."
            textFormat: Text.PlainText
            font: AppTheme.bodyLarge
            color: "#FFFFFF"
        }
        RoundButton {
            objectName: "takePhoto"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            width: 64
            height: 64
            enabled: still.readyForCapture
            onClicked: still.captureToFile(PhotoCaptures.newPictureFile())
        }
    }
}
