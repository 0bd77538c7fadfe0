import QtQuick
import QtQuick.Controls
import Zqv

// The dark search box of the catalogue screens. It shows the search holder's term
// (`searchTerm`) and asks for a search only on submit or when it loses the focus.
TextField {
    id: root

    /// The holder's current search term.
    property string searchTerm
    property string hint: Translations.translate("search.placeholder")

    signal search(string text)

    implicitWidth: 280
    leftPadding: AppTheme.searchFieldHorizontalPadding
    rightPadding: AppTheme.searchFieldHorizontalPadding + 30
    topPadding: AppTheme.searchFieldVerticalPadding + 4
    bottomPadding: AppTheme.searchFieldVerticalPadding + 4
    font: AppTheme.bodyMedium
    color: "#FFFFFF"
    selectionColor: AppTheme.secondary
    placeholderText: hint
    placeholderTextColor: "#FFFFFF"
    inputMethodHints: Qt.ImhNoAutoUppercase
    EnterKey.type: Qt.EnterKeySearch
    cursorDelegate: Rectangle {
        width: 2
        color: "#FFFFFF"
    }
    background: Rectangle {
        radius: AppTheme.inputRadius
        color: AppTheme.searchFieldFill
        border.width: 1
        border.color: root.activeFocus ? AppTheme.inputFocusedBorder : AppTheme.inputBorder
        ZqvIcon {
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            width: 22
            height: 22
            name: "search"
            color: "#B2FFFFFF"
        }
    }

    // A term set elsewhere (a scanned code) replaces what is in the box.
    onSearchTermChanged: if (searchTerm !== text) text = searchTerm
    onAccepted: search(text)
    // Qt 6.4 describes Qt.callLater as a property, not as a method.
    onReleased: Qt.callLater(selectAll) // qmllint disable type
    onActiveFocusChanged: if (!activeFocus) search(text)
    Component.onCompleted: if (searchTerm !== "") text = searchTerm
}
