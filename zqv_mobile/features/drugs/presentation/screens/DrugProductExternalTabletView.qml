import QtQuick
import Zqv

// The holders of a product known only at vendors, for the signed-in patient, and its
// details once they are loaded.
BlocProvider {
    id: view

    property string upc

    type: "DrugVendorsBloc"
    lazy: false
    onCreated: created => created.send("refreshRequested", {})

    ProductPageHolders {
        id: holders
        anchors.fill: parent
        upc: view.upc

        BarcodeScannerLoader {
            anchors.fill: parent
            navigation: ProductPages.replaceProductPage

            Rectangle {
                readonly property var detailsState: holders.bloc ? holders.bloc.state : undefined
                readonly property bool loaded: !!detailsState && detailsState["case"] === "loaded"
                anchors.fill: parent
                color: AppTheme.background
                CenteredLoader {
                    anchors.fill: parent
                    visible: !parent.loaded
                }
                DrugProductDetails {
                    anchors.fill: parent
                    visible: parent.loaded
                }
            }
        }
    }
}
