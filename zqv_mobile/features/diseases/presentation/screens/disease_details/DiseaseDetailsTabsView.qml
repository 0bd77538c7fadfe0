import QtQuick
import QtQuick.Layouts
import Zqv

// The two pages of a disease, both kept alive, and the bottom tabs that choose between them;
// it opens on "Disease".
ColumnLayout {
    id: root

    readonly property alias currentIndex: pages.currentIndex

    spacing: 0

    CustomTabView {
        id: pages
        objectName: "diseaseTabs"
        Layout.fillWidth: true
        Layout.fillHeight: true
        currentIndex: 0

        DiseaseDetailsInfoPage {}

        // The patient's genes for the disease come with the gene page.
        Item {
            Text {
                objectName: "genePagePlaceholder"
                anchors.centerIn: parent
                text: "Coming soon..."
                textFormat: Text.PlainText
                font: AppTheme.bodyLarge
                color: AppTheme.textColor
            }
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
