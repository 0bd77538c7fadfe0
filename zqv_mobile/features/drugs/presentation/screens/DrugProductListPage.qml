import QtQuick
import Zqv

// Provides the drug's product list over the nearest DrugVendorsBloc and loads it at once.
BlocProvider {
    id: page

    property int drugId: 0

    type: "DrugProductListBloc"
    args: [drugId, BlocProvider.of("DrugVendorsBloc")]
    lazy: false
    onCreated: created => created.send("refreshRequested", {})

    DrugProductList {
        anchors.fill: parent
        drugId: page.drugId
    }
}
