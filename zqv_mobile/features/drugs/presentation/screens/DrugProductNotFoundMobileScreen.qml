import QtQuick
import Zqv

// A scanned code that neither the catalogue nor the vendors know: its page over a scanning
// holder of its own.
BlocProvider {
    id: screen

    property RoutePage routePage: null
    property string upc

    objectName: "productNotFound"
    type: "BarcodeScanningBloc"

    DrugProductNotFoundMobile {
        anchors.fill: parent
        upc: screen.upc
    }
}
