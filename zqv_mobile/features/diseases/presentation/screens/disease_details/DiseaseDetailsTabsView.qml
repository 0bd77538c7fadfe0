import QtQuick
import QtQuick.Layouts
import Zqv

// The two pages of a disease, both kept alive, and the bottom tabs that choose between them;
// it opens on "Disease".
ColumnLayout {
    id: root

    /// The patient the disease was opened for, when any.
    property var patientId
    readonly property alias currentIndex: pages.currentIndex

    spacing: 0

    CustomTabView {
        id: pages
        objectName: "diseaseTabs"
        Layout.fillWidth: true
        Layout.fillHeight: true
        currentIndex: 0

        DiseaseDetailsInfoPage {}

        DiseaseDetailsGenePage {
            objectName: "diseaseGenePage"
            patientId: root.patientId ?? 0
        }
    }

    BottomTabBar {
        objectName: "diseaseTabBar"
        Layout.fillWidth: true
        currentIndex: pages.currentIndex
        tabs: [
            { name: "Disease", image: "qrc:/assets/icons/virus-solid.svg", disabled: false },
            { name: "Gene", image: "qrc:/assets/icons/dna.svg", disabled: false }
        ]
        onTabRequested: index => pages.currentIndex = index
    }
}
