import QtQuick
import QtQuick.Layouts

// A title over a body, aligned to the start.
ColumnLayout {
    id: root

    property Item title: null
    property Item body: null

    spacing: 0
    onTitleChanged: if (title) { title.parent = root; title.Layout.fillWidth = true }
    onBodyChanged: if (body) { body.parent = root; body.Layout.fillWidth = true }
    Component.onCompleted: {
        // The title first, whatever order the two were given in.
        if (title) { title.parent = null; title.parent = root; title.Layout.fillWidth = true }
        if (body) { body.parent = null; body.parent = root; body.Layout.fillWidth = true }
    }
}
