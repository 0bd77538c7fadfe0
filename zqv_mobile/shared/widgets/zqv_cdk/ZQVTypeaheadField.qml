import QtQuick
import Zqv

// The patient search: a dark search box whose suggestions fill the field when picked.
SuggestionField {
    id: root

    property string hint

    fillOnSelect: true
    leftPadding: InputStyles.searchFieldHorizontalPadding
    rightPadding: InputStyles.searchFieldHorizontalPadding
    topPadding: InputStyles.searchFieldVerticalPadding + 4
    bottomPadding: InputStyles.searchFieldVerticalPadding + 4
    color: "#FFFFFF"
    placeholderText: hint
    placeholderTextColor: "#FFFFFF"
    cursorDelegate: ZqvCursor {
        width: 2
        color: "#FFFFFF"
    }
    background: ZQVInputBorder {
        fillColor: InputStyles.searchFieldFill
        color: root.activeFocus ? AppTheme.inputFocusedBorder : AppTheme.inputBorder
    }
    noItemsFound: Component {
        Text {
            padding: 12
            text: "No items found"
            font: AppTheme.bodyMedium
            color: AppTheme.textColor
        }
    }
}
