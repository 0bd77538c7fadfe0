import QtQuick
import QtQuick.Controls
import Zqv

// Text the user can select and copy but not edit; no cursor, no scrolling of its own.
// Always plain text. With `maxLines` above 0 it shows at most that many lines.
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
    readonly property real lineHeight: fontMetrics.lineSpacing

    implicitWidth: edit.implicitWidth
    implicitHeight: maxLines > 0 ? Math.min(edit.implicitHeight, maxLines * lineHeight) : edit.implicitHeight
    clip: maxLines > 0

    function copy() {
        edit.copy()
    }

    TextEdit {
        id: edit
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

    FontMetrics {
        id: fontMetrics
        font: edit.font
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: menu.popup()
    }
    TapHandler {
        onLongPressed: menu.popup()
    }

    Menu {
        id: menu
        MenuItem {
            text: qsTr("Copy")
            enabled: edit.selectedText !== ""
            onTriggered: edit.copy()
        }
    }
}
