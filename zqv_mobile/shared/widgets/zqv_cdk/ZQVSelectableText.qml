import QtQuick
import QtQuick.Controls
import Zqv

// Text the user can select and copy but not edit; no cursor, no scrolling of its own.
// Always plain text. With `maxLines` above 0 it shows at most that many whole lines: a
// longer text is cut after the last of them with an ellipsis (and can be selected once
// it is shown whole).
Item {
    id: root

    property string plainText
    property int maxLines: 0
    property alias font: edit.font
    property alias color: edit.color
    property alias horizontalAlignment: edit.horizontalAlignment
    readonly property alias text: edit.text
    readonly property alias readOnly: edit.readOnly
    readonly property alias textFormat: edit.textFormat
    readonly property alias selectedText: edit.selectedText
    /// Whether the text has more lines than `maxLines` and is shown cut.
    readonly property bool cut: maxLines > 0 && edit.lineCount > maxLines
    /// The copy menu, made the first time it opens: a page shows many texts, and few of
    /// them ever open it.
    property Menu menu: null

    implicitWidth: edit.implicitWidth
    implicitHeight: cut ? collapsed.implicitHeight : edit.implicitHeight

    function copy() {
        edit.copy()
    }

    TextEdit {
        id: edit
        visible: !root.cut
        width: root.width
        text: root.plainText
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        cursorVisible: false
        wrapMode: TextEdit.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
        selectionColor: AppTheme.secondary
    }

    Text {
        id: collapsed
        objectName: "cutText"
        visible: root.cut
        width: root.width
        text: root.plainText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: Math.max(1, root.maxLines)
        elide: Text.ElideRight
        font: edit.font
        color: edit.color
        horizontalAlignment: edit.horizontalAlignment
    }

    function popupMenu() {
        if (!menu)
            menu = menuComponent.createObject(root, { "textEdit": edit }) as Menu;
        menu.popup();
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: root.popupMenu()
    }
    TapHandler {
        onLongPressed: root.popupMenu()
    }

    Component {
        id: menuComponent
        Menu {
            id: copyMenu
            property TextEdit textEdit
            MenuItem {
                text: qsTr("Copy")
                enabled: copyMenu.textEdit.selectedText !== ""
                onTriggered: copyMenu.textEdit.copy()
            }
        }
    }
}
