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
        anchors.fill: parent
        upc: view.upc

        DrugProductExternalView {
            anchors.fill: parent
        }
    }
}
