import QtQuick
import QtQuick.Controls
import Zqv

// "Scan History": one row per scan, more pages as the list scrolls. The bar has the back
// button when the page can go back, else the drawer.
Page {
    id: view

    readonly property StackRouter router: StackRouter.router
    readonly property bool canGoBack: !!router && router.canPop

    header: ZQVAppBar {
        title: "Scan History"
        toolbarHeight: 60
        hasDrawer: !view.canGoBack
        onMenuRequested: drawer.open()
    }

    PaginatedListBlocBuilder {
        objectName: "scanHistoryList"
        anchors.fill: parent
        blocType: "ProductScanHistoryBloc"
        emptyKey: "list.empty"
        itemBuilder: ProductScanHistoryTile {}
    }

    ZQVDrawer {
        id: drawer
        parent: view
        interactive: !view.canGoBack && view.visible
    }
}
