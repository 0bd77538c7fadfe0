import QtQuick
import QtQuick.Layouts
import Zqv

// Tab contents over a bottom tab bar. Every content stays alive once made; only the current
// one shows. `currentIndex` is the tabs' controller, starting at `initialTab`.
ColumnLayout {
    id: root

    /// The names of the tabs in their order.
    readonly property var tabNames: ["product", "drug", "genes"]
    property string initialTab: "product"
    /// One model per tab: name, image, disabled.
    property var tabModels: []
    property int currentIndex: Math.max(0, tabNames.indexOf(initialTab))
    default property alias contents: tabView.data

    spacing: 0

    CustomTabView {
        id: tabView
        Layout.fillWidth: true
        Layout.fillHeight: true
        currentIndex: root.currentIndex
    }
    BottomTabBar {
        objectName: "drugTabBar"
        Layout.fillWidth: true
        tabs: root.tabModels
        currentIndex: root.currentIndex
        onTabRequested: index => root.currentIndex = index
    }
}
