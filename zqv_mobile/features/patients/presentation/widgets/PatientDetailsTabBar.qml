pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zqv

// The tab bar of the patient details: one tab per shown tab, of fixed widths (widened where
// a label needs more) or as wide as its label (in bold, as when it is selected) with an
// equal share of the room left, and scrolling sideways when the tabs are wider than the
// bar. A label is never cut.
DecoratedTabBar {
    id: root

    /// The shown tabs, in order.
    property var tabs: []
    /// The width of each tab where the tabs have fixed widths.
    property var tabWidths: []
    property bool fixedWidths: false
    property alias currentIndex: bar.currentIndex

    readonly property real tabPadding: 15
    readonly property var labels: tabs.map(tab => Translations.translate("patients.details.tabs." + tab))
    readonly property var naturalWidths: labels.map(label => Math.ceil(boldMetrics.advanceWidth(label)) + 2 * tabPadding)
    /// Each tab's share of the bar's width that the labels leave.
    readonly property real spareShare: tabs.length === 0 ? 0
        : Math.max(0, (width - naturalWidths.reduce((sum, w) => sum + w, 0)) / tabs.length)

    FontMetrics {
        id: boldMetrics
        font.family: AppTheme.bodyLarge.family
        font.pixelSize: AppTheme.bodyLarge.pixelSize
        font.weight: Font.Bold
    }

    tabBar: TabBar {
        id: bar
        objectName: "patientDetailsTabBar"
        background: null
        spacing: 0
        Repeater {
            model: root.tabs
            TabButton {
                id: tab
                required property string modelData
                required property int index
                objectName: "patientTab_" + modelData
                height: bar.height
                width: root.fixedWidths ? Math.max(root.tabWidths[index], root.naturalWidths[index])
                                        : root.naturalWidths[index] + root.spareShare
                padding: root.tabPadding
                text: root.labels[index]
                contentItem: Text {
                    text: tab.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.family: AppTheme.bodyLarge.family
                    font.pixelSize: AppTheme.bodyLarge.pixelSize
                    font.weight: tab.checked ? Font.Bold : Font.Normal
                    color: "#000000"
                }
                background: Rectangle {
                    color: tab.checked ? "#FFFFFF" : "transparent"
                    Rectangle {
                        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                        width: 1
                        color: AppColors.hairline
                    }
                    Rectangle {
                        visible: tab.index === 0
                        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                        width: 1
                        color: AppColors.hairline
                    }
                }
                // On the tab's edge: the tabs stand side by side.
                ZqvFocusRing { outset: 0 }
            }
        }
    }
}
