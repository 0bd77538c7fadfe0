import QtQuick
import QtQuick.Controls
import Zqv

// A scanned product that vendors know but the catalogue does not: its details without a
// drug. A scan from here replaces this page with the next product's.
BlocProvider {
    id: screen

    property RoutePage routePage: null
    property string upc

    objectName: "productExternal"
    type: "BarcodeScanningBloc"

    Page {
        anchors.fill: parent
        header: DrugDetailsAppBar {
            pageTitle: "Product Details"
        }

        DrugProductExternalTabletView {
            anchors.fill: parent
            upc: screen.upc
        }
    }
}
