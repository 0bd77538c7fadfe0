import QtQuick
import QtQuick.Controls
import Zqv

// The patient's note on the product: its text, or a field while editing. "Save" stores the
// text the holder holds and leaves editing at once.
Column {
    id: root

    property bool editing: false
    /// Whether the note is shown; its holder is read (and so made) only then.
    property bool active: false
    readonly property ProductNoteBloc noteBloc: active ? BlocProvider.of("ProductNoteBloc") as ProductNoteBloc : null
    readonly property var noteState: noteBloc ? noteBloc.state : undefined
    readonly property bool loaded: !!noteState && noteState["case"] === "loaded"

    objectName: "myNotes"
    spacing: 10

    CenteredLoader {
        width: root.width
        implicitHeight: 60
        visible: !root.loaded
    }

    Item {
        visible: root.loaded
        width: root.width
        height: 30
        Text {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: "My Notes"
            textFormat: Text.PlainText
            font: AppTheme.titleSmall
            color: AppTheme.textColor
        }
        Text {
            id: editSave
            objectName: "noteEditSave"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.editing ? "Save" : "Edit"
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppColors.link
            ZqvInk {
                anchors.fill: parent
                anchors.margins: -6
                focusable: true
                onClicked: {
                    if (root.editing) {
                        root.noteBloc.send("save", { "upc": root.noteState.upc });
                        root.editing = false;
                    } else {
                        root.startEditing();
                    }
                }
            }
        }
    }

    Text {
        objectName: "noteText"
        visible: root.loaded && !root.editing
        x: 10
        width: root.width - 20
        text: root.loaded ? root.noteState.noteText : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }

    TextArea {
        id: input
        objectName: "noteInput"
        visible: root.loaded && root.editing
        width: root.width
        // At least three lines.
        implicitHeight: Math.max(contentHeight, 3 * input.font.pixelSize * 1.4) + topPadding + bottomPadding
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        font: AppTheme.bodyMedium
        // Clear of the border all round (the style sets no side padding).
        leftPadding: 10
        rightPadding: 10
        topPadding: 10
        bottomPadding: 10
        onTextChanged: {
            if (root.editing && !d.filling && root.loaded && text !== root.noteState.noteText)
                root.noteBloc.send("changeText", { "text": text });
        }
        background: Rectangle {
            border.width: 1
            border.color: AppColors.hairline
            radius: 5
        }
    }

    QtObject {
        id: d
        property bool filling: false
    }

    // Entering editing fills the field with the note; that sends nothing. The page then
    // scrolls the field into view, which "Edit" at the bottom of the view would leave below it.
    function startEditing() {
        d.filling = true;
        input.text = root.noteState.noteText;
        d.filling = false;
        root.editing = true;
        input.forceActiveFocus();
        Qt.callLater(root.revealInput);
    }

    function revealInput() {
        for (let page = root; page; page = page.parent) {
            // The columns place the field only at the next frame; the page needs its place now.
            if (typeof page.forceLayout === "function")
                page.forceLayout();
            if (!("contentY" in page && "contentItem" in page))
                continue;
            const top = input.mapToItem(page.contentItem, 0, 0).y;
            const bottom = top + input.height + 10;
            if (bottom > page.contentY + page.height)
                page.contentY = Math.min(bottom - page.height, Math.max(0, page.contentHeight - page.height));
            if (top < page.contentY)
                page.contentY = top;
            return;
        }
    }
}
