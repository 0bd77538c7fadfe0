import QtQuick
import Zqv

// The watchlist view: the screen's drug against the products of the selected watchlist.
Item {
    id: view

    property RoutePage routePage: null

    readonly property BlocBase searchBloc: BlocProvider.of("DrugDrugInteractionSearchBloc")
    readonly property BlocBase resultBloc: BlocProvider.of("DrugWatchlistInteractionBloc")
    readonly property var searchState: searchBloc ? searchBloc.state : null
    readonly property var selected: {
        if (!searchState || searchState["case"] !== "loaded")
            return null;
        const id = searchState.selectedWatchlistId;
        return searchState.watchlists.find(w => w.id === id) ?? null;
    }
    readonly property var resultState: resultBloc ? resultBloc.state : null
    readonly property bool loaded: !!resultState && resultState["case"] === "loaded"
    readonly property var found: loaded ? resultState.drugsInteractions : []

    visible: selected !== null

    DrugInteractionHeader {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        term: view.selected ? view.selected.name : ""
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }

        CenteredLoader {
            anchors.fill: parent
            visible: !view.loaded
        }
        InteractionResultText {
            visible: view.loaded && view.found.length === 0
            text: view.resultState && view.resultState.failed ? "Interactions could not be checked"
                                                               : "Interaction were not found"
        }
        InteractionList {
            anchors.fill: parent
            visible: view.loaded && view.found.length > 0
            bloc: view.resultBloc
        }
    }
}
