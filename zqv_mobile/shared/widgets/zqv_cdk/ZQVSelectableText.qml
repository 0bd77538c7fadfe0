import QtQuick
import QtQuick.Controls
import Zqv

// Text the user can select and copy but not edit. Always plain text.
TextEdit {
    id: root

    /// At most this many lines (elided by clipping); 0 for no limit.
    property int maxLines: 0
    property string plainText

    readonly property real lineHeight: fontMetrics.lineSpacing

    text: plainText
    textFormat: TextEdit.PlainText
    readOnly: true
    selectByMouse: true
    persistentSelection: false
    cursorVisible: false
    activeFocusOnPress: true
    wrapMode: TextEdit.Wrap
    font: AppTheme.bodyMedium
    color: AppTheme.textColor
    selectionColor: AppTheme.secondary
    clip: maxLines > 0
    height: maxLines > 0 ? Math.min(implicitHeight, maxLines * lineHeight + topPadding + bottomPadding) : implicitHeight

    FontMetrics {
        id: fontMetrics
        font: root.font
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
            enabled: root.selectedText !== ""
            onTriggered: root.copy()
        }
    }
}
