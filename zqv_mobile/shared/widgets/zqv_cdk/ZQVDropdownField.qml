import QtQuick
import Zqv

// A dense filter field with a trailing arrow and suggestions; with `clearOnTap` a tap
// empties it first.
SuggestionField {
    id: root

    property string hint
    property string iconName: "keyboard_arrow_down_outlined"
    property font hintFont: AppTheme.bodyMedium
    property bool clearOnTap: false

    fillOnSelect: false
    leftPadding: 10
    rightPadding: 48
    topPadding: 9
    bottomPadding: 9
    font: hintFont
    color: AppTheme.textColor
    placeholderText: hint
    placeholderTextColor: AppTheme.hintColor
    onPressed: if (clearOnTap) clear()
    background: ZQVInputBorder {
        fillColor: AppTheme.inputFill
        color: AppTheme.inputBorderColor(root.activeFocus, false)
        Item {
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: 48
            ZqvIcon {
                anchors.centerIn: parent
                width: 30
                height: 30
                name: root.iconName
                color: "#000000"
            }
        }
    }
}
