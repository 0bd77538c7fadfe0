import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// Every watchlist of the patient on one page: renamed in place, moved by their handles and
// deleted after a confirmation (at once). Leaving saves the names and the order in one
// request and waits for it; an empty name keeps the page open.
Page {
    id: root

    property RoutePage routePage: null

    readonly property BlocBase bloc: BlocProvider.of("WatchlistManageBloc")
    readonly property var managed: bloc ? bloc.state : ({})
    readonly property bool loaded: managed.case === "loaded"
    readonly property var watchlists: loaded ? managed.changedWatchlists : []
    property var rowIds: []
    property bool leaving: false

    function syncRows() {
        const ids = root.watchlists.map(w => w.id);
        if (JSON.stringify(ids) !== JSON.stringify(root.rowIds))
            root.rowIds = ids;
    }

    function nameOf(id) {
        const found = root.managed.names ? root.managed.names.find(n => n.id === id) : undefined;
        return found ?? ({});
    }

    function leave() {
        if (!root.loaded) {
            StackRouter.router.popPage();
            return;
        }
        if (root.managed.status === "invalid") {
            emptyNameDialog.open();
            return;
        }
        focusSink.forceActiveFocus();
        root.leaving = true;
        root.bloc.send("updateWatchLists", {});
    }

    onWatchlistsChanged: syncRows()
    Component.onCompleted: syncRows()

    // Leaves once the save has ended.
    Connections {
        target: root.bloc
        function onStateChanged() {
            if (root.leaving && root.managed.case !== "loading") {
                root.leaving = false;
                StackRouter.router.popPage();
            }
        }
    }

    header: ZQVAppBar {
        title: "MANAGE WATCHLISTS"
        guardsBack: true
        onBackRequested: root.leave()
    }

    Item { id: focusSink; focus: false; activeFocusOnTab: false }

    CenteredLoader {
        anchors.fill: parent
        visible: !root.loaded
    }

    Text {
        objectName: "noWatchlistsText"
        anchors.centerIn: parent
        visible: root.loaded && root.watchlists.length === 0
        text: "There are no watchlist"
        textFormat: Text.PlainText
        font: AppTheme.bodyLarge
        color: AppTheme.textColor
    }

    Flickable {
        anchors.fill: parent
        anchors.topMargin: 15
        visible: root.loaded && root.watchlists.length > 0
        clip: true
        contentHeight: rows.height
        boundsBehavior: ScrollBehaviorModified.scrollPhysics
        interactive: contentHeight > height

        ReorderableRows {
            id: rows
            x: 16
            width: parent.width - 32
            spacing: 8
            model: root.rowIds
            onMoved: (oldIndex, newIndex) => root.bloc.send("reordered", { oldIndex: oldIndex, newIndex: newIndex })
            row: RowLayout {
                id: manageRow
                property var rowKey
                property int rowIndex: 0
                readonly property var input: root.nameOf(rowKey) // qmllint disable unqualified
                spacing: 8
                ZQVTextField {
                    objectName: "manageNameField"
                    Layout.fillWidth: true
                    errorText: manageRow.input.status === "invalid" ? "Watchlist name is required" : undefined
                    // An empty name is marked while it is being typed, too.
                    focusedBorderColor: manageRow.input.status === "invalid" ? AppTheme.inputErrorBorder
                                                                             : AppTheme.inputFocusedBorder
                    onEdited: text => root.bloc.send("updateWatchListName", { name: text, id: manageRow.rowKey })
                    // The text the row was built with; later it is the user's.
                    Component.onCompleted: text = manageRow.input.value ?? ""
                }
                ZQVIconButton {
                    objectName: "deleteWatchlistButton"
                    iconName: "close"
                    iconColor: "red"
                    onClicked: deleteDialog.open()
                }
                WatchlistDeleteDialog {
                    id: deleteDialog
                    message: "Are you sure you want to delete watchlist?"
                    raisedDelete: true
                    onConfirmed: root.bloc.send("watchlistDeleted", { watchlistId: manageRow.rowKey }) // qmllint disable unqualified
                }
            }
        }
    }

    WatchlistMessageDialog {
        id: emptyNameDialog
        message: "Watchlist name must not be empty"
        // The button is labelled in Cyrillic letters.
        buttonText: "\u041E\u041A"
    }
}
