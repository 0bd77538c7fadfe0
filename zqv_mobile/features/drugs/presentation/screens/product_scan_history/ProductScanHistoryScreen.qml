import QtQuick
import Zqv

// The signed-in user's scans, with the page's own ProductScanHistoryBloc, which loads the
// first page as soon as it is made.
BlocProvider {
    id: screen

    property RoutePage routePage: null

    type: "ProductScanHistoryBloc"
    onCreated: bloc => bloc.send("refreshRequested")

    ProductScanHistoryView {
        anchors.fill: parent
    }
}
