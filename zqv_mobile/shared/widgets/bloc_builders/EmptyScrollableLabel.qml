import QtQuick
import QtQuick.Controls
import Zqv

// A view that can always be dragged, holding one centred text; an empty list shows it so
// that pull-to-refresh keeps working.
Flickable {
    id: root

    property string text

    objectName: "emptyScrollableLabel"
    clip: true
    contentWidth: width
    contentHeight: height
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: ScrollBehaviorModified.refreshablePhysics

    Label {
        width: root.width
        height: root.height
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 16
    }
}
