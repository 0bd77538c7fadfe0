import QtQuick
import Zqv

// A product of a drug, pushed over the drug's product list. Its vendor tabs are its own:
// a vendor picked here leaves the list's pick as it was.
BlocProvider {
    id: screen

    property RoutePage routePage: null
    property int drugId: 0
    property string upc
    property var patientId: undefined

    type: "DrugVendorsBloc"
    lazy: false
    onCreated: created => created.send("refreshRequested", {})

    ProductPageHolders {
        anchors.fill: parent
        drugId: screen.drugId
        upc: screen.upc
        pagePatientId: screen.patientId

        Rectangle {
            anchors.fill: parent
            color: AppTheme.background
            DrugProductDetails { anchors.fill: parent }
        }
    }
}
