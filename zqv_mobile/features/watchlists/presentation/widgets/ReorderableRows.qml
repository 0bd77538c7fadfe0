pragma ComponentBehavior: Bound
import QtQuick
import Zqv

// Rows that are moved by their drag handle (the menu icon at their start). A drop reports
// `moved(oldIndex, newIndex)` where `newIndex` counts the dragged row's old place, as the
// holders expect; the rows themselves change only when the model does, and every row is
// built again then, so give a model that changes only when the rows do (their ids).
//
// `row` is built beside each handle; it declares `rowKey` (its model value) and `rowIndex`,
// which it is made with, so that they are there when it completes.
Column {
    id: root

    property var model: []
    property Component row

    signal moved(int oldIndex, int newIndex)

    // Where the dragged row lands: before every other row whose middle lies below its own.
    function dropIndex(from: int, offset: real): int {
        const dragged = repeater.itemAt(from);
        const middle = dragged.y + offset + dragged.height / 2;
        let target = 0;
        for (let i = 0; i < repeater.count; ++i) {
            const other = repeater.itemAt(i);
            if (i !== from && other && other.y + other.height / 2 < middle)
                ++target;
        }
        return target;
    }

    function drop(from: int, offset: real) {
        const target = dropIndex(from, offset);
        if (target !== from)
            root.moved(from, target > from ? target + 1 : target);
    }

    Repeater {
        id: repeater
        model: root.model

        Item {
            id: wrapper

            required property var modelData
            required property int index
            property real offset: 0
            property Item rowItem: null

            width: root.width
            height: rowItem ? Math.max(rowItem.implicitHeight, handle.height) : handle.height
            z: handleDrag.active ? 1 : 0
            transform: Translate { y: handleDrag.active ? wrapper.offset : 0 }

            Item {
                id: handle
                objectName: "dragHandle"
                width: 32
                height: 40
                anchors.verticalCenter: parent.verticalCenter
                ZqvIcon {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    name: "menu"
                    color: "#1E65BA"
                }
                DragHandler {
                    id: handleDrag
                    target: null
                    xAxis.enabled: false
                    onTranslationChanged: if (active) wrapper.offset = translation.y
                    onActiveChanged: {
                        if (active)
                            wrapper.offset = 0;
                        else
                            root.drop(wrapper.index, wrapper.offset);
                    }
                }
            }

            Item {
                id: content
                anchors.left: handle.right
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: wrapper.rowItem ? wrapper.rowItem.implicitHeight : 0
            }

            // Made with its key and index (a Loader would set them only after the row's own
            // Component.onCompleted, which then reads neither).
            Component.onCompleted: {
                const made = root.row.createObject(content, { rowKey: wrapper.modelData, rowIndex: wrapper.index });
                made.width = Qt.binding(() => content.width);
                wrapper.rowItem = made;
            }
        }
    }
}
