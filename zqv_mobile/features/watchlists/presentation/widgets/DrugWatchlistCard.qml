pragma ComponentBehavior: Bound
import QtQuick
import Zqv

// One watchlist on the list page: its name with "Edit", then its products, which the card
// loads itself (every product in one page) each time it is built.
Item {
    id: root

    required property var item
    required property int index
    property int patientId: 0

    signal editRequested(int watchlistId)

    implicitHeight: box.height + 20

    Rectangle {
        id: box
        width: parent.width
        height: content.implicitHeight
        color: "transparent"
        border.width: 1
        border.color: "#33707070"

        ResponsiveHorizontalPadding {
            id: content
            width: parent.width

            Item { width: 1; height: 10 }
            Item {
                width: parent.width
                implicitHeight: Math.max(title.implicitHeight, edit.implicitHeight)
                Text {
                    id: title
                    objectName: "watchlistName"
                    anchors.left: parent.left
                    anchors.right: edit.left
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.item.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.titleMedium
                    color: AppTheme.textColor
                }
                TextButtonWithIcon {
                    id: edit
                    objectName: "editWatchlistButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Edit"
                    iconName: "edit"
                    onClicked: root.editRequested(root.item.id)
                }
            }
            Item { width: 1; height: 5 }

            BlocProvider {
                id: products
                width: parent.width
                height: itemsColumn.implicitHeight
                type: "WatchlistItemListBloc"
                args: [root.patientId, root.item.id]
                lazy: false
                onCreated: holder => holder.send("refreshRequested", {})

                readonly property PaginatedListBlocBase list: bloc as PaginatedListBlocBase

                Column {
                    id: itemsColumn
                    width: parent.width

                    CenteredLoader {
                        visible: !products.list || products.list.stateCase !== "loaded"
                        width: parent.width
                        height: visible ? 60 : 0
                    }
                    Text {
                        objectName: "noProductsText"
                        visible: !!products.list && products.list.stateCase === "loaded"
                                 && products.list.dataCount === 0
                        width: parent.width
                        bottomPadding: 10
                        text: "There are no products in the watchlist"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.bodyMedium
                        color: AppTheme.textColor
                    }
                    Repeater {
                        model: products.list && products.list.stateCase === "loaded" ? products.list.items : null
                        WatchlistItemTile {
                            required property int index
                            width: itemsColumn.width
                            patientId: root.patientId
                            underlined: index < products.list.dataCount - 1
                        }
                    }
                }
            }
        }
    }
}
