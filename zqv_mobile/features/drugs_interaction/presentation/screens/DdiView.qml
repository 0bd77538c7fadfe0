pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zqv

// The interaction screen: the drug-name field, the scanner and the chips in a 90-high bar;
// below, the custom or the watchlist view in the nested router, as the search holder's
// selection says. One layout for every width.
Item {
    id: view

    property RoutePage routePage: null

    readonly property BlocBase searchBloc: BlocProvider.of("DrugDrugInteractionSearchBloc")
    readonly property var searchState: searchBloc ? searchBloc.state : null
    readonly property bool searchLoaded: !!searchState && searchState["case"] === "loaded"
    readonly property StackRouter childRouter: routePage ? routePage.childRouter : null
    readonly property BarcodeScanningBloc scanningBloc: BlocProvider.of("BarcodeScanningBloc") as BarcodeScanningBloc
    readonly property bool scanning: !!scanningBloc && scanningBloc.state["case"] === "loading"

    function sendTerm(term: string) {
        if (view.searchBloc)
            view.searchBloc.send("searchTermChanged", { searchTerm: term });
    }

    // The nested page the selection asks for: a watchlist's view or the custom one; none
    // until the watchlists have come.
    readonly property string selectedRoute: {
        if (!searchLoaded)
            return "";
        const selected = searchState.selectedWatchlistId;
        return selected === null || selected === undefined ? "DrugDrugInteractionRoute"
                                                           : "DrugDrugWatchlistInteractionRoute";
    }

    // Driven by `selectedRoute` and `childRouter` themselves, not by the search state: a
    // handler of the state may run before the bindings that read it, and would see the
    // selection of the state before.
    function showSelectedView() {
        if (view.selectedRoute === "" || !view.childRouter)
            return;
        const pages = view.childRouter.pages;
        if (pages.length === 0 || pages[pages.length - 1].name !== view.selectedRoute)
            view.childRouter.replaceNamed(view.selectedRoute);
    }

    function openDialog(component: Component, properties: var) {
        const dialog = component.createObject(view, properties);
        dialog.closed.connect(() => dialog.destroy());
        dialog.open();
    }

    // A finished lookup: a catalogue drug is checked by its name in the custom mode; a
    // product only vendors know, or an unknown code, is said so in a dialog.
    Connections {
        target: view.scanningBloc
        function onLookupCompleted(barcode: string, result: var) {
            if (result["case"] === "local") {
                if (view.searchBloc) {
                    view.searchBloc.send("customDrugSelected");
                    view.sendTerm(result.drugName);
                }
            } else if (result["case"] === "vendor") {
                view.openDialog(externalProductFound, { result: result });
            } else {
                view.openDialog(scannedItemNotFound, { code: barcode });
            }
        }
    }

    Component {
        id: externalProductFound
        ExternalProductFoundDialog {}
    }
    Component {
        id: scannedItemNotFound
        ScannedItemNotFoundDialog {}
    }

    onSelectedRouteChanged: showSelectedView()
    onChildRouterChanged: showSelectedView()
    Component.onCompleted: showSelectedView()

    ZQVAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        toolbarHeight: 90
        titleItem: RowLayout {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            spacing: 0
            // The drug-name field: it sends the term on submit, on the search button and
            // when it loses the focus, never per keystroke.
            RowLayout {
                id: searchRow

                property string shownTerm: ""

                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 8

                ZQVTextField {
                    id: field
                    objectName: "drugNameField"
                    Layout.fillWidth: true
                    hint: "Drug name"
                    textColor: "#FFFFFF"
                    fillColor: InputStyles.searchFieldFill
                    hintColor: "#FFFFFF"
                    enterKeyType: Qt.EnterKeySearch
                    selectAllOnTap: true
                    withShadow: true
                    onSubmitted: text => view.sendTerm(text)
                    // A field whose page is on its way out loses the focus as it goes: no search.
                    onFocusLost: if (!ZqvKit.onDroppedPage(field)) view.sendTerm(field.text)
                }

                ZQVIconButton {
                    objectName: "searchButton"
                    iconName: "search"
                    iconColor: "#FFFFFF"
                    Accessible.name: "Search"
                    onClicked: {
                        OnScreenKeyboard.hide();
                        view.sendTerm(field.text);
                    }
                }

                // A term set elsewhere (a scanned drug's name) replaces the field's text.
                Connections {
                    target: view
                    // The state itself, not `searchLoaded`, which may not have followed yet.
                    function onSearchStateChanged() {
                        if (!view.searchState || view.searchState["case"] !== "loaded")
                            return;
                        const term = view.searchState.searchTerm;
                        if (term !== searchRow.shownTerm && term !== field.text)
                            field.text = term;
                        searchRow.shownTerm = term;
                    }
                }
            }
            ZQVBarcodeScannerButton {
                id: scanner
                objectName: "ddiScanner"
                Layout.alignment: Qt.AlignVCenter
                Layout.leftMargin: 4
                onScanned: code => {
                    if (view.scanningBloc)
                        view.scanningBloc.send("barcodeRequested", { barcode: code });
                }
            }
            Item { implicitWidth: 10 }
        }
        // The chips: one per watchlist, then "Custom"; a loader until the watchlists came.
        bottomRow: Item {
            implicitHeight: 40

            CenteredLoader {
                anchors.centerIn: parent
                height: 30
                width: 30
                visible: !view.searchLoaded
            }

            ZqvTabsSection {
                id: chips
                objectName: "ddiChips"

                readonly property var watchlists: view.searchLoaded ? view.searchState.watchlists : []

                visible: view.searchLoaded
                anchors { left: parent.left; right: parent.right; top: parent.top }
                brightness: "dark"
                items: {
                    const ids = chips.watchlists.map(w => w.id);
                    ids.push("custom");
                    return ids;
                }
                labelOf: item => item === "custom" ? "Custom"
                                : (chips.watchlists.find(w => w.id === item) ?? { name: "" }).name
                selectedItem: {
                    const selected = view.searchLoaded ? view.searchState.selectedWatchlistId : null;
                    return selected === null || selected === undefined ? "custom" : selected;
                }
                onItemSelected: (chip, item) => {
                    if (!view.searchBloc)
                        return;
                    if (item === "custom")
                        view.searchBloc.send("customDrugSelected");
                    else
                        view.searchBloc.send("watchlistSelected", { watchlistId: item });
                }
            }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }

        CenteredLoader {
            anchors.fill: parent
            visible: view.scanning || !view.searchLoaded
        }

        RouterView {
            anchors.fill: parent
            visible: view.searchLoaded && !view.scanning
            router: view.childRouter
        }
    }
}
