import QtQuick
import QtQuick.Layouts
import Zqv

// The bar of a drug's pages: the title, a search button and the scan button, whose code goes
// to the nearest BarcodeScanningBloc. The search button leads back to the drug catalogue
// when one is open below this page, else to the global search.
ZQVAppBar {
    id: bar

    /// Shown as given; when empty, the drug details title in capitals.
    property string pageTitle
    readonly property bool catalogueBelow: !!bar.router
                                           && bar.router.stackHolds("DrugsScreenRoute")

    function openSearch() {
        if (bar.router)
            bar.router.navigateNamed(bar.catalogueBelow ? "DrugsScreenRoute" : "SearchRoute");
    }

    toolbarHeight: 60

    titleItem: RowLayout {
        anchors.fill: parent
        spacing: 0

        Text {
            Layout.fillWidth: true
            text: bar.pageTitle !== "" ? bar.pageTitle
                                       : Translations.translate("drugs.details.title").toUpperCase()
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.titleLarge
            color: "#FFFFFF"
        }
        ZQVIconButton {
            objectName: "drugSearchButton"
            Layout.rightMargin: 12
            iconName: "search"
            iconColor: "#FFFFFF"
            Accessible.name: "Search"
            onClicked: bar.openSearch()
        }
        ZQVBarcodeScannerButton {
            objectName: "drugScanButton"
            onScanned: code => {
                const scanning = BlocProvider.of("BarcodeScanningBloc");
                if (scanning)
                    scanning.send("barcodeRequested", { barcode: code });
            }
        }
        HSpace { space: 10 }
    }
}
