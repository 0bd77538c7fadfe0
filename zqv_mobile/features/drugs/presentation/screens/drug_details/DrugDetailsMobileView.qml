import QtQuick
import QtQuick.Controls
import Zqv

// A drug's page at every width: the bar and the three tabs, all built as the page opens
// and kept while another is shown. The product tab shows the product pages of the route's
// nested router. The page of a scanned product takes this page's place.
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
            DrugDetailsTab {
                objectName: "drugTab"
            }
            DrugGeneTab {
                objectName: "geneTab"
            }
        }
    }
}
