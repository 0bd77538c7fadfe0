import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The list page of the watchlists screen: "My Watchlists" with the links to the management
// and to a new watchlist, then one card per watchlist.
Page {
    id: root

    property RoutePage routePage: null

    readonly property WatchlistListBloc listBloc: BlocProvider.of("WatchlistListBloc") as WatchlistListBloc
    readonly property BlocBase editor: BlocProvider.of("WatchlistCreateUpdateBloc")
    readonly property StackRouter router: StackRouter.router
    // The drawer while nothing of the watchlists stack lies beneath.
    readonly property bool hasDrawer: !router || router.pages.length <= 1

    function createNew() {
        root.editor.send("reset", {});
        root.router.pushNamed("WatchlistCreateUpdateRoute");
    }

    function edit(watchlistId: int) {
        root.editor.send("loadRequested", { watchlistId: watchlistId });
        root.router.pushNamed("WatchlistCreateUpdateRoute");
    }

    header: ZQVAppBar {
        title: "MY MEDICINE"
        hasDrawer: root.hasDrawer
        onMenuRequested: drawer.open()
    }

    ResponsivePadding {
        id: padding
        anchors.fill: parent

        Item {
            width: parent.width
            implicitHeight: headerRow.implicitHeight

            RowLayout {
                id: headerRow
                width: parent.width
                spacing: 0
                Text {
                    Layout.fillWidth: true
                    text: "My Watchlists"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.titleLarge
                    color: AppTheme.textColor
                }
                TextButtonWithIcon {
                    objectName: "manageButton"
                    text: "Manage"
                    iconName: "edit"
                    onClicked: root.router.pushNamed("WatchlistManageViewRoute")
                }
                Item { implicitWidth: 10 }
                TextButtonWithIcon {
                    objectName: "createNewButton"
                    text: "Create New"
                    iconName: "add"
                    onClicked: root.createNew()
                }
            }
        }
        Item { width: 1; height: 20 }
        Item {
            width: parent.width
            height: padding.height - headerRow.implicitHeight - 40

            PaginatedListBlocBuilder {
                anchors.fill: parent
                visible: !!root.listBloc && root.listBloc.stateCase === "loaded"
                blocType: "WatchlistListBloc"
                emptyKey: "There are no watchlist"
                itemBuilder: DrugWatchlistCard {
                    patientId: root.listBloc ? root.listBloc.patientId : 0 // qmllint disable unqualified
                    onEditRequested: watchlistId => root.edit(watchlistId)
                }
            }
            CenteredLoader {
                anchors.fill: parent
                visible: !root.listBloc || root.listBloc.stateCase !== "loaded"
            }
        }
    }

    ZQVDrawer {
        id: drawer
        parent: root
        interactive: root.hasDrawer && root.visible
    }
}
