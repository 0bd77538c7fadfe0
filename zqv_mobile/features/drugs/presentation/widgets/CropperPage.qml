import QtQuick
import QtQuick.Controls
import Zqv

// The cropper: the picture with a frame that is moved by dragging inside it and resized
// by its corner; "Done" writes the framed part to a new file.
ZqvModalPopup {
    id: root

    property string file

    signal cropped(string file)

    function openWith(path) {
        file = path;
        frame.x = 0;
        frame.y = 0;
        frame.width = Qt.binding(() => picture.paintedWidth);
        frame.height = Qt.binding(() => picture.paintedHeight);
        open();
    }

    objectName: "cropper"
    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 600
    padding: 0
    closePolicy: Popup.CloseOnEscape
    background: Rectangle { color: "#000000" }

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
                    text: "Cropper"
                    textFormat: Text.PlainText
                    font: AppTheme.titleLarge
                    color: "#FFFFFF"
                }
                Button {
                    objectName: "cropDone"
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Done"
                    enabled: picture.status === Image.Ready
                    onClicked: {
                        const area = Qt.rect(frame.x / picture.paintedWidth, frame.y / picture.paintedHeight,
                                             frame.width / picture.paintedWidth, frame.height / picture.paintedHeight);
                        const out = PhotoCaptures.cropToFile(root.file, area);
                        root.close();
                        if (out !== "")
                            root.cropped(out);
                    }
                }
            }
        }

        Item {
            anchors.fill: parent
            anchors.margins: 20

            Image {
                id: picture
                anchors.centerIn: parent
                width: parent.width
                height: parent.height
                fillMode: Image.PreserveAspectFit
                autoTransform: true
                source: root.file === "" ? "" : (root.file.startsWith("file:") ? root.file : "file:" + root.file)

                Item {
                    id: area
                    x: (picture.width - picture.paintedWidth) / 2
                    y: (picture.height - picture.paintedHeight) / 2
                    width: picture.paintedWidth
                    height: picture.paintedHeight

                    Rectangle {
                        id: frame
                        color: "#22FFFFFF"
                        border.width: 2
                        border.color: "#FFFFFF"
                        DragHandler {
                            target: frame
                            xAxis.minimum: 0
                            xAxis.maximum: area.width - frame.width
                            yAxis.minimum: 0
                            yAxis.maximum: area.height - frame.height
                        }
                        Rectangle {
                            id: corner
                            width: 24
                            height: 24
                            radius: 12
                            color: "#FFFFFF"
                            x: frame.width - 12
                            y: frame.height - 12
                            DragHandler {
                                target: null
                                property real startWidth
                                property real startHeight
                                onActiveChanged: if (active) { startWidth = frame.width; startHeight = frame.height; }
                                onTranslationChanged: {
                                    frame.width = Math.max(40, Math.min(area.width - frame.x, startWidth + translation.x));
                                    frame.height = Math.max(40, Math.min(area.height - frame.y, startHeight + translation.y));
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
