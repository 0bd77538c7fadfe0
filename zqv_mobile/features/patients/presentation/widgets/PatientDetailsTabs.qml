pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The tab bar and the tab pages of the patient details. The tabs are chosen once, by the
// user type; a page is made when its tab is first shown and kept from then on.
ColumnLayout {
    id: root

    property string userType
    readonly property var tabs: PatientDetailsRules.shownTabs(userType)
    readonly property var tabWidths: PatientDetailsRules.tabWidths(Window.width)
    readonly property bool scrolls: PatientDetailsRules.tabsScroll(tabs.length, Window.width)
    readonly property bool fixedWidths: PatientDetailsRules.tabsFixedWidth(tabs.length)
    property alias currentIndex: bar.currentIndex
    readonly property alias tabBar: bar
    /// The page of each tab that has one.
    readonly property var pages: ({
        "departments": "PatientDetailsDepartmentsTab.qml",
        "disease": "PatientDetailsDiseaseTab.qml",
        "drugs": "PatientDetailsDrugsTab.qml",
        "documents": "PatientDetailsDocumentsTab.qml"
    })

    spacing: 0

    DecoratedTabBar {
        Layout.fillWidth: true
        Layout.preferredHeight: 60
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

    StackLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        currentIndex: bar.currentIndex
        Repeater {
            model: root.tabs
            Loader {
                required property string modelData
                required property int index
                objectName: "patientTabPage_" + modelData
                property bool visited: false
                readonly property bool current: index === bar.currentIndex
                onCurrentChanged: if (current) visited = true
                Component.onCompleted: visited = current
                source: visited ? Qt.resolvedUrl(root.pages[modelData]) : ""
            }
        }
    }
}
