pragma ComponentBehavior: Bound
import QtQuick
import Zqv

// A row of a paged list holder's `items` in a ListView, as its delegate: the row that
// `itemBuilder` makes of the item, or, in the last row while more can be loaded, a loader
// that asks `bloc` for the next page once it is made, that is once the end of the list
// comes into view.
//
// `itemBuilder`'s root declares `required property var item` (the row's QML view) and
// `required property int index` (its place in the loaded data, from 0).
Item {
    id: row

    required property var item
    required property int index
    required property bool loaderRow
    property PaginatedListBlocBase bloc
    property Component itemBuilder
    property real loaderHeight
    property Item content: null

    // Made again (scrolled away and back), the loader row asks again: the holder appends
    // only an answer that follows the rows it holds.
    function askForTheNextPage() {
        if (row.bloc)
            row.bloc.send("nextRequested", {});
    }

    width: ListView.view ? ListView.view.width : 0
    height: content ? content.height : 0

    Component.onCompleted: {
        if (loaderRow) {
            content = rowLoader.createObject(row);
            // Qt 6.4 describes Qt.callLater as a property, not as a method.
            Qt.callLater(row.askForTheNextPage); // qmllint disable type
        } else if (itemBuilder) {
            content = itemBuilder.createObject(row, {
                "item": row.item,
                "index": row.index
            });
        }
        if (content)
            content.width = Qt.binding(() => row.width);
    }

    Component {
        id: rowLoader
        CenteredLoader {
            objectName: "loaderRow"
            height: row.loaderHeight
        }
    }
}
