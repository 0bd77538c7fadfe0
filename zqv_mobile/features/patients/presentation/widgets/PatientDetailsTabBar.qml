pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zqv

// The tab bar of the patient details: one tab per shown tab, of fixed widths, scrolling
// sideways when wider than the bar, or sharing the bar's width.
DecoratedTabBar {
    id: root

    /// The shown tabs, in order.
    property var tabs: []
    /// The width of each tab where the tabs have fixed widths.
    property var tabWidths: []
    property bool scrolls: false
    property bool fixedWidths: false
    property alias currentIndex: bar.currentIndex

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
                // Scrolls sideways only when the tabs are wider than the bar; otherwise
                // no width of its own, so the bar shares its width among the tabs.
                width: root.fixedWidths ? root.tabWidths[index]
                     : root.scrolls ? implicitWidth : undefined
                padding: 15
                text: Translations.translate("patients.details.tabs." + modelData)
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
