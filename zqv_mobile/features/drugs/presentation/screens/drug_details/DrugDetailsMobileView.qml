import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// A drug's page at every width: the bar and the three tabs, each kept while another is
// shown. The product and gene tabs are built as the page opens, the drug tab the first time
// it shows (the screen asks for the drug as the page opens all the same). The product tab
// shows the product pages of the route's nested router. The page of a scanned product takes
// this page's place.
Page {
    id: view

    property RoutePage routePage: null
    property var patientId
    property string initialTab: "product"
    readonly property alias tabs: tabs

    header: DrugDetailsAppBar {}

    BarcodeScannerLoader {
        anchors.fill: parent
        navigation: ProductPages.replaceProductPage

        DrugDetailsTabsView {
            id: tabs
            anchors.fill: parent
            initialTab: view.initialTab
            tabModels: [
                { name: "Product", image: "qrc:/assets/icons/capsules.svg", disabled: false },
                { name: "Drug", image: "qrc:/assets/icons/prescription-bottle.svg", disabled: false },
                { name: "Gene", image: "qrc:/assets/icons/dna.svg", disabled: false }
            ]

            RouterView {
                objectName: "productTab"
                router: view.routePage ? view.routePage.childRouter : null
            }
            // Its card is made the first time the tab shows, then kept.
            Loader {
                objectName: "drugTab"
                active: tabs.tabNames[tabs.currentIndex] === "drug" || item !== null
                sourceComponent: DrugDetailsTab {}
            }
            DrugGeneTab {
                objectName: "geneTab"
            }
        }
    }
}
