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
    readonly property bool hasCamera: devices.videoInputs.length > 0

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

        // The capture pipeline exists only while the page shows and there is a camera:
        // without one, Qt runs a made-up test picture, and a pipeline torn down while it
        // still starts can lock up. The camera stops as the page starts closing; the
        // session goes once the page is hidden.
        Loader {
            id: capture
            active: root.visible && root.hasCamera
            sourceComponent: CaptureSession {
                camera: Camera {
                    active: root.opened // qmllint disable unqualified
                }
                imageCapture: ImageCapture {
                    onImageSaved: (requestId, path) => {
                        root.close(); // qmllint disable unqualified
                        root.taken(path); // qmllint disable unqualified
                    }
                }
                videoOutput: output // qmllint disable unqualified
            }
            // The session's still capture (a QImageCapture, which QML cannot name as such).
            readonly property var still: item ? (item as CaptureSession).imageCapture : null
        }
        VideoOutput {
            id: output
            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectFit
        }
        Text {
            anchors.centerIn: parent
            visible: !root.hasCamera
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
            enabled: capture.still !== null && capture.still.readyForCapture
            onClicked: capture.still.captureToFile(PhotoCaptures.newPictureFile())
        }
    }
}
