import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The global search page: the search field and the scan button in the bar, the mode chips
// while the field has the focus, and the list of the current mode.
Page {
    id: searchView

    property GlobalSearchInputBloc inputBloc: BlocProvider.of("GlobalSearchInputBloc") as GlobalSearchInputBloc
    property BarcodeScanningBloc scanningBloc: BlocProvider.of("BarcodeScanningBloc") as BarcodeScanningBloc
    property BlocBase authBloc: BlocProvider.of("AuthBloc")
    readonly property StackRouter router: StackRouter.router
    readonly property bool canGoBack: !!router && router.canPop
    readonly property bool guest: !!authBloc && authBloc.state.case === "unauthenticated"
    readonly property string mode: inputBloc ? inputBloc.mode : "drug"
    readonly property alias searchField: field

    // The list shown for each mode.
    readonly property var pageModeBuilders: ({
        drug: drugList,
        disease: diseaseList,
        product: productList
    })

    /// The disease's details, with the catalogue's section around them.
    function openDisease(diseaseId: int) {
        if (searchView.router)
            searchView.router.pushNamed("DiseasesRoute", {},
                [{ name: "DiseaseDetailsRoute", fields: { id: diseaseId } }]);
    }

    /// A product of no catalogue drug opens as a product known only at vendors; one of a
    /// drug opens in the drug's product tab, over the drug's product list.
    function openProduct(product) {
        if (!searchView.router)
            return;
        if (product.drugId === undefined || product.drugId === null) {
            searchView.router.pushNamed("DrugProductExternalMobileRoute", { upc: product.upc });
            return;
        }
        searchView.router.pushNamed("DrugDetailsRoute", { drugId: product.drugId }, [
            { name: "DrugProductListMobileRoute", fields: { drugId: product.drugId } },
            { name: "DrugProductDetailsMobileRoute", fields: { drugId: product.drugId, upc: product.upc } }
        ]);
    }

    header: ZQVAppBar {
        toolbarHeight: 60
        hasDrawer: !searchView.canGoBack && !searchView.guest
        // A guest with nothing to go back to goes back to the sign-in.
        canPop: searchView.canGoBack || searchView.guest
        onMenuRequested: drawer.open()
        onBackRequested: {
            if (!searchView.canGoBack && searchView.router)
                Qt.callLater(() => searchView.router.navigateNamed("SignInRoute")); // qmllint disable type
        }
        titleItem: RowLayout {
            anchors.fill: parent
            spacing: 10
            ZQVSearchField {
                id: field
                objectName: "globalSearchField"
                Layout.fillWidth: true
            }
            ZQVBarcodeScannerButton {
                objectName: "globalScanButton"
                Layout.rightMargin: 10
                onScanned: code => {
                    if (searchView.scanningBloc)
                        searchView.scanningBloc.send("barcodeRequested", { barcode: code });
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The mode chips, only while the field has the focus; they never take it.
        Rectangle {
            objectName: "searchModeMenu"
            visible: field.activeFocus
            Layout.fillWidth: true
            implicitHeight: chips.height + 15
            color: AppColors.brand

            ZqvTabsSection {
                id: chips
                objectName: "searchModeChips"
                width: parent.width
                brightness: "dark"
                leftMargin: 57
                focusableChips: false
                items: ["drug", "disease", "product"]
                selectedItem: searchView.mode
                labelOf: item => Translations.translate("search.mode." + item)
                onItemSelected: (chip, item) => {
                    if (searchView.inputBloc)
                        searchView.inputBloc.send("changeMode", { mode: item });
                }
            }
        }

        // A scanned code dims the body while it is looked up, then opens its product.
        BarcodeScannerLoader {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                id: body
                objectName: "searchBody"
                anchors.fill: parent
                anchors.leftMargin: Responsive.horizontalPadding(searchView.Window.width)
                anchors.rightMargin: anchors.leftMargin
                sourceComponent: searchView.pageModeBuilders[searchView.mode]
            }
        }
    }

    // Shown by each list while the term is empty.
    Component {
        id: scannerPreview
        DrugScannerPreview {}
    }

    // The lists are built by the body's Loader: the lint takes their reach to this file's
    // ids for an unqualified one.

    // A drug row opens the drug's page at any width: this page has no pane beside the list.
    Component {
        id: drugList
        PaginatedListBlocBuilder {
            objectName: "drugResults"
            blocType: "DrugsListBloc"
            emptyKey: "list.empty"
            placeholder: scannerPreview // qmllint disable unqualified
            itemBuilder: DrugsListTile {
                required property var item
                required property int index
                drug: item
            }
        }
    }

    Component {
        id: diseaseList
        PaginatedListBlocBuilder {
            objectName: "diseaseResults"
            blocType: "DiseaseListBloc"
            emptyKey: "list.empty"
            placeholder: scannerPreview // qmllint disable unqualified
            itemBuilder: SimpleListTile {
                id: diseaseRow
                required property var item
                required property int index
                objectName: "diseaseResultRow"
                onTapped: searchView.openDisease(diseaseRow.item.id) // qmllint disable unqualified
                Text {
                    width: parent.width
                    text: diseaseRow.item.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyLarge
                    color: AppTheme.textColor
                }
            }
        }
    }

    Component {
        id: productList
        PaginatedListBlocBuilder {
            objectName: "productResults"
            blocType: "ProductListBloc"
            emptyKey: "list.empty"
            placeholder: scannerPreview // qmllint disable unqualified
            itemBuilder: SimpleListTile {
                id: productRow
                required property var item
                required property int index
                objectName: "productResultRow"
                onTapped: searchView.openProduct(productRow.item) // qmllint disable unqualified
                Text {
                    width: parent.width
                    text: productRow.item.vendorProduct.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyLarge
                    color: AppTheme.textColor
                }
            }
        }
    }

    ZQVDrawer {
        id: drawer
        parent: searchView
        interactive: !searchView.canGoBack && !searchView.guest
    }
}
