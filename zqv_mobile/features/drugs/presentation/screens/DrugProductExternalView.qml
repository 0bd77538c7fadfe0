import QtQuick
import Zqv

// The content of a product known only at vendors: a loader until the nearest product
// details are loaded, then the details, under the scan loader that replaces this page with
// the next scanned product's.
BarcodeScannerLoader {
    id: root

    readonly property BlocBase details: BlocProvider.of("DrugProductDetailsBloc")
    readonly property bool loaded: !!details && details.state["case"] === "loaded"

    navigation: ProductPages.replaceProductPage

    Rectangle {
        anchors.fill: parent
        color: AppTheme.background
        CenteredLoader {
            anchors.fill: parent
            visible: !root.loaded
        }
        DrugProductDetails {
            anchors.fill: parent
            visible: root.loaded
        }
    }
}
