import QtQuick
import Zqv
import QtQuick.Controls

// The page of a route whose screen is not written yet: its name and, for a route with
// children, the nested stack below it.
Item {
    id: placeholder

    property string routeName
    property RoutePage routePage: null

    Label {
        id: title
        objectName: "routeName"
        anchors.top: parent.top
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        textFormat: Text.PlainText
        text: placeholder.routeName
    }

    RouterView {
        anchors.top: title.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: router !== null
        router: placeholder.routePage ? placeholder.routePage.childRouter : null
    }
}
