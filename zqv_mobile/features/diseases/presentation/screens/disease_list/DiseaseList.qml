import QtQuick
import Zqv

// The catalogue's rows, laid out by the width the list is given: below 470 the list alone,
// else the list and the chosen disease side by side. While nothing is chosen, the first
// row of every load that has one is chosen.
Item {
    id: root

    property PaginatedListBlocBase listBloc: BlocProvider.of("DiseaseListBloc") as PaginatedListBlocBase
    property DiseaseDetailsBloc detailsBloc: BlocProvider.of("DiseaseDetailsBloc") as DiseaseDetailsBloc
    property Component rowBuilder
    readonly property bool sideBySide: split.sideBySide
    readonly property bool loaded: !!listBloc && listBloc.stateCase === "loaded"
    /// The disease of the side pane, 0 while none is chosen.
    property int chosenDiseaseId: 0

    function choose(diseaseId: int) {
        root.chosenDiseaseId = diseaseId;
        if (root.detailsBloc)
            root.detailsBloc.send("diseaseRequested", { diseaseId: diseaseId });
    }

    /// Shows the disease: in the side pane when there is one, else on a page of its own.
    function open(diseaseId: int) {
        if (root.sideBySide) {
            root.choose(diseaseId);
        } else if (root.StackRouter.router) {
            root.StackRouter.router.pushNamed("DiseaseDetailsRoute", { id: diseaseId });
        }
    }

    function chooseFirstRow() {
        if (!root.loaded || !root.detailsBloc || root.detailsBloc.stateCase !== "initial")
            return;
        const first = root.listBloc.items.get(0);
        if (first !== undefined)
            root.choose(first.id);
    }

    onLoadedChanged: chooseFirstRow()
    Component.onCompleted: chooseFirstRow()

    Connections {
        target: root.listBloc
        function onStateChanged() {
            root.chooseFirstRow();
        }
    }

    CenteredLoader {
        anchors.fill: parent
        visible: !root.loaded
    }

    ZqvSplitView {
        id: split
        anchors.fill: parent
        visible: root.loaded
        // Built by the split view's Loader: the lint takes its reach to `root` for an
        // unqualified one (see "QML lint" in docs/decisions.md).
        listBuilder: Rectangle {
            color: root.sideBySide ? AppTheme.background : "transparent" // qmllint disable unqualified
            PaginatedListBlocBuilder {
                objectName: "diseaseRows"
                anchors.fill: parent
                anchors.rightMargin: root.sideBySide ? 1 : 0 // qmllint disable unqualified
                blocType: "DiseaseListBloc"
                itemBuilder: root.rowBuilder // qmllint disable unqualified
                emptyKey: "list.empty"
            }
            Rectangle {
                visible: root.sideBySide // qmllint disable unqualified
                anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                width: 1
                color: "#E0E0E0"
            }
        }
        // The pane's gene page reads the signed-in patient's results for the chosen disease.
        detailBuilder: DiseaseGeneDataProvider {
            diseaseId: root.chosenDiseaseId // qmllint disable unqualified

            DiseaseDetailsView {
                objectName: "diseaseSidePane"
                anchors.fill: parent
            }
        }
    }
}
