import QtQuick
import Zqv

// The first page of a drug's product tab: the drug's products by vendor. It follows the
// vendor tabs of the drug details around it, or has its own when it stands alone.
Item {
    id: screen

    property RoutePage routePage: null
    property int drugId: 0

    readonly property DrugVendorsBloc outerVendors: BlocProvider.of("DrugVendorsBloc") as DrugVendorsBloc

    BlocProvider {
        anchors.fill: parent
        bloc: screen.outerVendors
        type: "DrugVendorsBloc"
        lazy: false
        onCreated: created => created.send("refreshRequested", {})

        DrugProductListPage {
            anchors.fill: parent
            drugId: screen.drugId
        }
    }
}
