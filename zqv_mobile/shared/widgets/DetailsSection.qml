import QtQuick

// A title over a body, aligned to the start; both fill the width.
Column {
    id: root

    property Item title: null
    property Item body: null

    function place() {
        // The title first, whatever order the two were given in.
        for (const item of [title, body]) {
            if (!item)
                continue
            item.parent = null
            item.parent = root
            item.width = Qt.binding(() => root.width)
        }
    }

    onTitleChanged: place()
    onBodyChanged: place()
    Component.onCompleted: place()
}
