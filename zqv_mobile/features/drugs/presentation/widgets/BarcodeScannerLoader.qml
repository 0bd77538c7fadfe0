import QtQuick
import Zqv

// Wraps a scanning screen's content: dims it, with a spinner, while the nearest
// BarcodeScanningBloc looks a code up, and opens the product's page when a lookup completes,
// through `navigation(context, route)`: ProductPages.pushProductPage (the default) or, on a
// product page, ProductPages.replaceProductPage.
Item {
    id: root

    default property alias content: contentItem.data
    property var navigation: ProductPages.pushProductPage
    property BarcodeScanningBloc bloc: BlocProvider.of("BarcodeScanningBloc") as BarcodeScanningBloc
    readonly property bool loading: !!bloc && bloc.state["case"] === "loading"

    Item {
        id: contentItem
        anchors.fill: parent
    }

    // Not dismissible: taps, drags and wheel turns stop here while the lookup runs.
    Rectangle {
        objectName: "scanLoadingBarrier"
        anchors.fill: parent
        visible: root.loading
        color: "#80000000"

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            preventStealing: true
            onWheel: wheel => wheel.accepted = true
        }

        CenteredLoader {
            anchors.fill: parent
        }
    }

    Connections {
        target: root.bloc
        function onLookupCompleted(barcode, result) {
            ProductPages.barcodeRedirect(root, barcode, result, root.navigation);
        }
    }
}
