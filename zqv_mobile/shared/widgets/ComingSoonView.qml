import QtQuick
import QtQuick.Controls
import Zqv

// A placeholder page with the bar and the drawer.
Page {
    id: root

    readonly property alias drawer: drawer

    header: ZQVSimpleAppBar {
        title: "Coming soon..."
        hasDrawer: true
        onMenuRequested: drawer.open()
    }

    Text {
        anchors.centerIn: parent
        text: "Coming soon..."
        font: AppTheme.bodyLarge
        color: AppTheme.textColor
    }

    ZQVDrawer {
        id: drawer
        parent: root
    }
}
