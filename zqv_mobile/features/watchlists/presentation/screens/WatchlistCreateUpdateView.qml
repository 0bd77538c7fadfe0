import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The create or edit page of one watchlist: its name and its products in the order shown,
// moved by their handles and removed one by one; "Add Product" opens the product picker.
// Leaving with an unsaved name asks first; otherwise an edited watchlist's product order is
// saved on the way out.
Page {
    id: root

    property RoutePage routePage: null

    readonly property WatchlistCreateUpdateBloc bloc: BlocProvider.of("WatchlistCreateUpdateBloc") as WatchlistCreateUpdateBloc
    readonly property var form: bloc ? bloc.state : ({})
    readonly property bool editing: form.watchlistId !== undefined && form.watchlistId !== null
    readonly property var items: form.items ?? []
    // The rows are rebuilt only when the products or their order change.
    property var rowIds: []
    /// A new watchlist's page is its name: the field has the focus when the page shows.
    readonly property Item initialFocus: root.editing ? null : createName.field.field

    function submit() {
        if (root.form.name.pure)
            nameDialog.open();
        else
            root.bloc.send("submit", {});
    }

    function close() {
        StackRouter.router.popPage();
    }

    function leave() {
        if (root.form.name.value !== root.form.oldName) {
            discardDialog.open();
            return;
        }
        if (root.editing)
            root.bloc.send("saveOrder", { watchlistId: root.form.watchlistId });
        root.close();
    }

    function addProduct() {
        root.bloc.send("saveOrder", { watchlistId: root.form.watchlistId });
        picker.open();
    }

    function syncRows() {
        const ids = root.items.map(item => item.id);
        if (JSON.stringify(ids) !== JSON.stringify(root.rowIds))
            root.rowIds = ids;
    }

    onItemsChanged: syncRows()
    Component.onCompleted: syncRows()

    header: ZQVAppBar {
        title: root.editing ? "EDIT WATCHLIST" : "CREATE WATCHLIST"
        guardsBack: true
        onBackRequested: root.leave()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ResponsivePadding {
            Layout.fillWidth: true

            Row {
                anchors.right: parent.right
                layoutDirection: Qt.RightToLeft
                AbstractButton {
                    id: addLink
                    objectName: "addProductButton"
                    visible: root.editing
                    padding: 4
                    text: "Add Product"
                    contentItem: Text {
                        text: addLink.text
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: "#1E65BA"
                        Rectangle { anchors.top: parent.bottom; width: parent.width; height: 1; color: "#1E65BA" }
                    }
                    background: Item {}
                    ZqvFocusRing {}
                    onClicked: root.addProduct()
                }
                AbstractButton {
                    id: createLink
                    objectName: "createButton"
                    visible: !root.editing
                    padding: 0
                    leftPadding: 10
                    text: "Create"
                    contentItem: Text {
                        text: createLink.text
                        textFormat: Text.PlainText
                        font: AppTheme.labelLarge
                        color: AppTheme.primary
                        Rectangle { anchors.top: parent.bottom; width: parent.width; height: 1; color: "#1E65BA" }
                    }
                    background: Item {}
                    ZqvFocusRing {}
                    onClicked: root.submit()
                }
            }

            CreateNameField {
                id: createName
                visible: !root.editing
                width: parent.width
                bloc: root.bloc
                onSubmitRequested: root.submit()
            }
            UpdateNameField {
                id: updateName
                visible: root.editing
                width: parent.width
                bloc: root.bloc
                onSubmitRequested: root.submit()
            }
            Item { width: 1; height: 10 }
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            clip: true
            contentHeight: rows.height
            boundsBehavior: ScrollBehaviorModified.scrollPhysics
            interactive: contentHeight > height

            ReorderableRows {
                id: rows
                width: parent.width
                model: root.rowIds
                onMoved: (oldIndex, newIndex) => root.bloc.send("reordered", { oldIndex: oldIndex, newIndex: newIndex })
                row: WatchlistProductTile {
                    property var rowKey
                    property int rowIndex: 0
                    product: root.items[rowIndex] ?? ({}) // qmllint disable unqualified
                    last: rowIndex === root.items.length - 1 // qmllint disable unqualified
                    onRemoveRequested: itemId => root.bloc.send("symbolRemoved", { drugId: itemId }) // qmllint disable unqualified
                }
            }
        }
    }

    WatchlistMessageDialog {
        id: nameDialog
        message: "Please specify the watchlist name"
    }

    DiscardDialog {
        id: discardDialog
        onDiscarded: dialog => {
            dialog.close();
            root.close();
        }
    }

    WatchlistAddSymbol {
        id: picker
        bloc: root.bloc
    }
}
