import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// Chooses which of the patient's watchlists hold one product, saved in one request. Open it
// over the window, which owns it, with its values given at creation, so that its holders are
// made for that patient and product and a save still running when it closes is announced
// ("Changes were successfully saved" once the back end has taken it):
//
//     LastingDialogs.open(item, "AddProductToWatchlistDialog", { patientId, upc, productName })
//
// It is finished once closed and, after a save, once the back end has answered.
ZQVDialog {
    id: root

    property int patientId: 0
    property string upc
    property string productName
    property bool saving: false

    /// Closed, with no save running: the dialog and its holders may go.
    signal finished()

    readonly property PaginatedListBlocBase lists: listProvider.bloc as PaginatedListBlocBase
    readonly property AddItemToWatchlistBloc selection: selectionProvider.bloc as AddItemToWatchlistBloc
    readonly property bool ready: !!lists && lists.stateCase === "loaded"
                                  && !!selection && selection.state.case === "loaded"
    readonly property bool hasWatchlists: ready && lists.dataCount > 0
    readonly property var ticked: ready ? selection.state.watchlistSelection : ({})

    function save() {
        root.saving = true;
        root.selection.send("save", {});
        root.close();
    }

    title: ready ? "Add product to watchlists" : ""
    background: Rectangle { color: root.ready ? AppTheme.surface : "transparent" }
    // Only the loader until the lists are in; then as wide as every dialog.
    width: ready ? (parent ? Math.min(parent.width - 70, 560) : 300) : 80

    onClosed: if (!saving) finished()

    BlocProvider {
        id: listProvider
        width: parent.width
        height: content.implicitHeight
        type: "WatchlistListBloc"
        args: [root.patientId]
        lazy: false
        onCreated: holder => holder.send("refreshRequested", {})

        BlocProvider {
            id: selectionProvider
            anchors.fill: parent
            type: "AddItemToWatchlistBloc"
            args: [root.patientId, root.upc]
            lazy: false
            onCreated: holder => holder.send("initialized", {})

            Column {
                id: content
                width: parent.width
                topPadding: 2.5
                bottomPadding: 2.5

                CenteredLoader {
                    visible: !root.ready
                    width: parent.width
                    height: visible ? 60 : 0
                }
                Text {
                    objectName: "addPrompt"
                    visible: root.hasWatchlists
                    width: parent.width
                    text: "Please specify watchlists for which you want to add \"" + root.productName + "\":"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyMedium
                    color: AppTheme.textColor
                }
                Item {
                    visible: root.hasWatchlists
                    width: Math.min(300, parent.width)
                    height: visible ? 300 : 0
                    PaginatedListBlocBuilder {
                        anchors.fill: parent
                        blocType: "WatchlistListBloc"
                        itemBuilder: RowLayout {
                            id: checkRow
                            required property var item
                            required property int index
                            spacing: 10
                            CheckBox {
                                objectName: "watchlistCheck"
                                Layout.preferredWidth: 20
                                Layout.preferredHeight: 40
                                padding: 0
                                checked: root.ticked[String(checkRow.item.id)] === true // qmllint disable unqualified
                                onToggled: root.selection.send("watchlistChecked", { id: checkRow.item.id, isChecked: checked }) // qmllint disable unqualified
                            }
                            Text {
                                Layout.fillWidth: true
                                text: checkRow.item.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.bodyMedium
                                color: AppTheme.textColor
                            }
                        }
                    }
                }
                Text {
                    objectName: "noWatchlistsText"
                    visible: root.ready && !root.hasWatchlists
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "You don't have any watchlists yet. Please go to \"Watchlists\" page to create one."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyMedium
                    color: AppTheme.textColor
                }
            }
        }
    }

    Connections {
        target: root.selection
        function onSaved(ok: bool) {
            if (ok)
                ZQVSnackBars.show(root.parent, "Changes were successfully saved");
            root.saving = false;
            if (!root.visible)
                root.finished();
        }
    }

    actions: [
        ZQVDialogCloseButton {
            objectName: "closeButton"
            visible: root.ready
            label: root.hasWatchlists ? "Cancel" : "Close"
        },
        Item { visible: root.hasWatchlists; implicitWidth: 10 },
        ZQVDialogActionButton {
            objectName: "saveButton"
            visible: root.hasWatchlists
            text: "Save"
            onClicked: root.save()
        }
    ]
}
