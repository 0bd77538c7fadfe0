pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zqv

// The tab bar and the tab pages of the patient details. The tabs are chosen once, by the
// user type; a page is made when its tab is first shown and kept from then on.
ColumnLayout {
    id: root

    property string userType
    readonly property var tabs: PatientDetailsRules.shownTabs(userType)
    readonly property var tabWidths: PatientDetailsRules.tabWidths(Window.width)
    readonly property bool fixedWidths: PatientDetailsRules.tabsFixedWidth(tabs.length)
    property alias currentIndex: bar.currentIndex
    readonly property alias tabBar: bar.tabBar
    /// The page of each tab that has one.
    readonly property var pages: ({
        "departments": "PatientDetailsDepartmentsTab.qml",
        "disease": "PatientDetailsDiseaseTab.qml",
        "drugs": "PatientDetailsDrugsTab.qml",
        "documents": "PatientDetailsDocumentsTab.qml"
    })

    spacing: 0

    PatientDetailsTabBar {
        id: bar
        Layout.fillWidth: true
        Layout.preferredHeight: 60
        tabs: root.tabs
        tabWidths: root.tabWidths
        fixedWidths: root.fixedWidths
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
