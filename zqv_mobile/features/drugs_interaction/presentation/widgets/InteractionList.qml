pragma ComponentBehavior: Bound
import QtQuick
import Zqv

// The findings of a result holder's loaded state as tiles, a divider with 10 above and
// below between each two, and, while `canLoadMore`, a last row with a loader that asks for
// the next page (`nextRequested`) when it is built. The rows stay in place as the state
// grows or a flag flips, so the list keeps its position; a shorter list starts over.
ListView {
    id: list

    property BlocBase bloc: null
    property bool canLoadMore: false
    readonly property var blocState: bloc ? bloc.state : null

    signal nextRequested()

    function rowOf(found, expanded) {
        return {
            loaderRow: false,
            interaction: found,
            showMore: expanded
        };
    }

    function sync() {
        const loaded = !!list.blocState && list.blocState["case"] === "loaded";
        const found = loaded ? list.blocState.drugsInteractions : [];
        const flags = loaded ? list.blocState.drugsInteractionsShowMore : [];
        let hasLoader = rows.count > 0 && rows.get(rows.count - 1).loaderRow;
        let held = hasLoader ? rows.count - 1 : rows.count;
        if (held > found.length) {
            rows.clear();
            hasLoader = false;
            held = 0;
        }
        for (let i = 0; i < held; ++i) {
            if (rows.get(i).showMore !== flags[i])
                rows.setProperty(i, "showMore", flags[i]);
        }
        if (found.length > held && hasLoader) {
            rows.remove(rows.count - 1);
            hasLoader = false;
        }
        for (let i = held; i < found.length; ++i)
            rows.append(list.rowOf(found[i], flags[i]));
        if (list.canLoadMore && !hasLoader)
            rows.append({ loaderRow: true, interaction: {}, showMore: false });
        else if (!list.canLoadMore && hasLoader)
            rows.remove(rows.count - 1);
    }

    onBlocStateChanged: sync()
    onCanLoadMoreChanged: sync()
    Component.onCompleted: sync()

    objectName: "interactionList"
    clip: true
    topMargin: 10
    bottomMargin: 10
    boundsBehavior: ScrollBehaviorModified.scrollPhysics
    model: ListModel { id: rows }

    delegate: Column {
        id: row

        required property int index
        required property bool loaderRow
        required property var interaction
        required property bool showMore

        width: list.width

        Item {
            visible: row.index > 0
            width: row.width
            height: 21
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 1
                color: "#1F000000"
            }
        }

        DrugDrugInteractionTile {
            visible: !row.loaderRow
            width: row.width
            // A removed row's roles read undefined while its delegate goes.
            interaction: row.interaction ?? ({})
            showMore: row.showMore
            onToggled: if (list.bloc) list.bloc.send("showMore", { ddiIndex: row.index })
        }

        CenteredLoader {
            objectName: "nextPageLoader"
            visible: row.loaderRow
            width: row.width
            height: 60
        }

        Component.onCompleted: if (row.loaderRow) list.nextRequested()
    }
}
