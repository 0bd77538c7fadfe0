import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The product picker of an edited watchlist: a full-window dialog over the edit page that
// works on the page's WatchlistCreateUpdateBloc (it does not close it). Products are found
// by a search or by a scan; a tap adds a product, or removes it when the watchlist holds
// its code already. Its search, product list and scanning holders live while it is open.
ZqvModalPopup {
    id: root

    property WatchlistCreateUpdateBloc bloc: null
    readonly property var form: bloc ? bloc.state : ({})
    readonly property var items: form.items ?? []
    readonly property bool busy: form.isLoading === true
    /// The names of the products whose addition is on its way, by code.
    property var pendingNames: ({})

    function itemOf(upc: string) {
        return root.items.find(item => item.upc === upc);
    }

    function tap(product) {
        if (root.busy)
            return;
        const item = root.itemOf(product.upc);
        if (item) {
            root.bloc.send("symbolRemoved", { drugId: item.id });
        } else {
            root.expectAddition(product.upc, product.vendorProduct.name);
            root.bloc.send("symbolAdded", { drug: product });
        }
    }

    function expectAddition(upc: string, name: string) {
        const names = root.pendingNames;
        names[upc] = name;
        root.pendingNames = names;
    }

    function announce(text: string) {
        ZQVSnackBars.show(root.contentItem, text);
    }

    // A finished lookup of a scanned code.
    function scanned(barcode: string, result) {
        if (result.case === "notFound") {
            notFoundDialog.code = barcode;
            notFoundDialog.open();
        } else if (result.case === "local") {
            root.bloc.fetchScannedProduct(result.upc);
        } else if (result.case === "vendor") {
            root.offer({ id: result.product.id, upc: result.upc,
                         vendorProduct: { id: result.product.id, name: result.product.name, images: [] } });
        }
    }

    function offer(product) {
        scanDialog.product = product;
        scanDialog.onList = !!root.itemOf(product.upc);
        scanDialog.open();
    }

    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 800
    padding: 0
    closePolicy: Popup.CloseOnEscape
    background: Rectangle { color: AppTheme.surface }

    Connections {
        target: root.bloc
        enabled: root.opened
        function onProductAdded(upc: string) {
            const name = root.pendingNames[upc];
            if (name === undefined)
                return;
            const names = root.pendingNames;
            delete names[upc];
            root.pendingNames = names;
            root.announce("Product \"" + name + "\" was added to your watchlist");
        }
        function onProductRemoved(itemId: int, name: string) {
            root.announce("Product \"" + name + "\" was removed from your watchlist");
        }
        function onScannedProductFetched(product) {
            root.offer(product);
        }
    }

    Loader {
        anchors.fill: parent
        active: root.visible
        sourceComponent: Component {
            BlocProvider {
                id: searchProvider
                type: "SearchBloc"

                BlocProvider {
                    anchors.fill: parent
                    type: "ProductListBloc"
                    args: [searchProvider.bloc]
                    onCreated: holder => holder.send("refreshRequested", {})

                    BlocProvider {
                        id: scanningProvider
                        anchors.fill: parent
                        type: "BarcodeScanningBloc"

                        Connections {
                            target: scanningProvider.bloc as BarcodeScanningBloc
                            function onLookupCompleted(barcode: string, result) {
                                root.scanned(barcode, result); // qmllint disable unqualified
                            }
                        }

                        Page {
                            anchors.fill: parent
                            header: ZQVAppBar {
                                canPop: true
                                guardsBack: true
                                onBackRequested: root.close() // qmllint disable unqualified
                                titleItem: RowLayout {
                                    spacing: 0
                                    ZQVSearchField {
                                        objectName: "pickerSearchField"
                                        Layout.fillWidth: true
                                    }
                                    ZQVBarcodeScannerButton {
                                        Layout.leftMargin: 15
                                        Layout.rightMargin: 15
                                        onScanned: code => scanningProvider.bloc.send("barcodeRequested", { barcode: code })
                                    }
                                }
                            }

                            PaginatedListBlocBuilder {
                                anchors.fill: parent
                                blocType: "ProductListBloc"
                                emptyKey: "Products were not found"
                                placeholder: Component {
                                    Text {
                                        objectName: "pickerHint"
                                        text: "Search products either by typing or scanning"
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                        font: AppTheme.bodyLarge
                                        color: AppTheme.textColor
                                    }
                                }
                                itemBuilder: AbstractButton {
                                    id: productRow
                                    required property var item
                                    required property int index
                                    readonly property bool onList: !!root.itemOf(item.upc) // qmllint disable unqualified
                                    objectName: "pickerProductRow"
                                    enabled: !root.busy // qmllint disable unqualified
                                    background: Rectangle {
                                        color: productRow.onList ? "#804394D5" : "transparent"
                                    }
                                    contentItem: ResponsiveHorizontalPadding {
                                        Text {
                                            topPadding: 10
                                            bottomPadding: 10
                                            width: parent.width
                                            text: productRow.item.vendorProduct.name
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            font: AppTheme.bodyMedium
                                            color: AppTheme.textColor
                                        }
                                    }
                                    onClicked: root.tap(item) // qmllint disable unqualified
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    WatchlistMessageDialog {
        id: notFoundDialog
        property string code
        objectName: "scannedItemNotFoundDialog"
        title: "Scanned item not found"
        message: "No such product found with the scanned barcode " + code + "."
    }

    AddProductFromScanToWatchlistDialog {
        id: scanDialog
        onConfirmed: dialog => {
            if (!scanDialog.onList) {
                root.expectAddition(scanDialog.product.upc, scanDialog.product.vendorProduct.name);
                root.bloc.send("symbolAddedByUpc", { upc: scanDialog.product.upc });
            }
            dialog.close();
        }
    }
}
