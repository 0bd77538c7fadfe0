import QtQuick
import QtQuick.Controls
import Zqv

// The page of a route whose screen is not written yet: the bar with the drawer, so that the
// page can be left, its name and, for a route with children, the nested stack below it. A
// placeholder in the nested stack of another leaves the bar and the drawer to that one.
Page {
    id: placeholder

    property string routeName
    property RoutePage routePage: null

    readonly property bool nested: !!routePage && !!routePage.router.host
        && routePage.router.host.component === routePage.component

    header: ZQVAppBar {
        visible: !placeholder.nested
        title: placeholder.routeName
        hasDrawer: true
        onMenuRequested: drawer.open()
    }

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

    ZQVDrawer {
        id: drawer
        parent: placeholder
        interactive: !placeholder.nested && placeholder.visible
    }
}
