import QtQuick
import Zqv

// A dense filter field with a trailing arrow and suggestions, which a tap into it or on its
// arrow opens; with `clearOnTap` a tap empties it first.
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
    // A tap offers the list of the field's text after the usual wait: every choice for an
    // empty text (with `clearOnTap` the tap empties it first). A tap on the arrow of an
    // open list closes it.
    onPressed: event => {
        if (suggestionBox.opened && event.x >= width - rightPadding) {
            dismissSuggestions()
            return
        }
        if (clearOnTap)
            clear()
        suggestLater()
    }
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
