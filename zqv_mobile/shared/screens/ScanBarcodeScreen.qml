import QtQuick
import QtQuick.Controls
import Zqv
import Zqv.Media

// The camera view that reads one barcode. It knows nothing of products: the first code read
// is handed on once through `scanned`, and the page that shows it closes.
Page {
    id: screen

    /// A picture shown and scanned in place of the camera (previews and tests).
    property url stillSource: ""
    readonly property alias session: session

    /// The first code read; at most once.
    signal scanned(string code)
    /// The bar's back button.
    signal backRequested()

    background: Rectangle { color: "#000000" }

    header: ZQVSimpleAppBar {
        title: "Drugs Barcode Scanning"
        canPop: true
        onBackRequested: screen.backRequested()
    }

    BarcodeScanSession {
        id: session
        videoSink: cameraLoader.item ? (cameraLoader.item as ScanBarcodeCameraView).videoSink : null
        onScanned: code => screen.scanned(code)
    }

    Loader {
        id: cameraLoader
        anchors.fill: parent
        active: String(screen.stillSource) === ""
        sourceComponent: cameraView
    }

    Image {
        id: still
        objectName: "stillPreview"
        anchors.fill: parent
        visible: String(screen.stillSource) !== ""
        source: screen.stillSource
        fillMode: Image.PreserveAspectCrop
        onStatusChanged: if (status === Image.Ready) session.submitImageSource(source)
    }

    // Built by the Loader above. Qt 6.4's Loader refuses bound components (pragma
    // ComponentBehavior: Bound), so the view reaches `screen` through the context it is made
    // in, which the linter does not follow.
    Component {
        id: cameraView
        ScanBarcodeCameraView { session: screen.session } // qmllint disable unqualified
    }

    Component.onDestruction: session.finish()
}
