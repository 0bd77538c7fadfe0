import QtQuick
import Zqv

// The custom view: the screen's drug against the catalogue drugs matching the term, page by
// page as the list is shown to its end.
Item {
    id: view

    property RoutePage routePage: null

    readonly property BlocBase searchBloc: BlocProvider.of("DrugDrugInteractionSearchBloc")
    readonly property BlocBase resultBloc: BlocProvider.of("DrugDrugInteractionBloc")
    readonly property var searchState: searchBloc ? searchBloc.state : null
    readonly property var resultState: resultBloc ? resultBloc.state : null
    readonly property string resultCase: resultState ? resultState["case"] : ""
    readonly property var found: resultCase === "loaded" ? resultState.drugsInteractions : []

    visible: !!searchState && searchState["case"] === "loaded"

    DrugInteractionHeader {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        term: view.visible && view.searchState.searchTerm !== "" ? view.searchState.searchTerm : "???"
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }

        InteractionResultText {
            visible: view.resultCase === "initial"
            text: "Type to search drug"
        }
        CenteredLoader {
            anchors.fill: parent
            visible: view.resultCase === "loading"
        }
        InteractionResultText {
            visible: view.resultCase === "loaded" && view.found.length === 0
            text: view.resultState && view.resultState.failed ? "Interactions could not be checked"
                                                               : "Interaction were not found"
        }
        InteractionList {
            anchors.fill: parent
            visible: view.resultCase === "loaded" && view.found.length > 0
            bloc: view.resultBloc
            canLoadMore: view.resultCase === "loaded" && view.found.length < view.resultState.count
            onNextRequested: if (view.resultBloc) view.resultBloc.send("nextRequested")
        }
    }
}
