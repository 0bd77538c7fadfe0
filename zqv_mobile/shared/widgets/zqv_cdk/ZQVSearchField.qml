import QtQuick
import QtQuick.Controls
import Zqv

// The dark search box of the catalogue screens, bound to the nearest SearchBloc: it shows
// the holder's term and sends it `search` only on submit or when it loses the focus, never
// while the user types.
TextField {
    id: root

    property SearchBloc bloc: BlocProvider.of("SearchBloc") as SearchBloc
    property string hint: Translations.translate("search.placeholder")

    function search(term: string) {
        if (root.bloc)
            root.bloc.send("search", { term: term })
    }

    implicitWidth: 280
    leftPadding: InputStyles.searchFieldHorizontalPadding
    rightPadding: InputStyles.searchFieldHorizontalPadding + 30
    topPadding: InputStyles.searchFieldVerticalPadding + 4
    bottomPadding: InputStyles.searchFieldVerticalPadding + 4
    font: AppTheme.bodyMedium
    color: "#FFFFFF"
    selectionColor: AppTheme.secondary
    placeholderText: hint
    placeholderTextColor: "#FFFFFF"
    inputMethodHints: Qt.ImhNoAutoUppercase
    EnterKey.type: Qt.EnterKeySearch
    cursorDelegate: ZqvCursor {
        width: 2
        color: "#FFFFFF"
    }
    background: ZQVInputBorder {
        fillColor: InputStyles.searchFieldFill
        color: root.activeFocus ? AppTheme.inputFocusedBorder : AppTheme.inputBorder
        ZqvIcon {
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            width: 22
            height: 22
            name: "search"
            color: "#B2FFFFFF"
        }
    }

    // A term set elsewhere (a scanned code) replaces what is in the box.
    Connections {
        target: root.bloc
        function onStateChanged() {
            if (root.bloc.searchTerm !== root.text)
                root.text = root.bloc.searchTerm
        }
    }
    onAccepted: search(text)
    // Qt 6.4 describes Qt.callLater as a property, not as a method.
    onReleased: Qt.callLater(selectAll) // qmllint disable type
    // A field whose page is on its way out (popped, still animating away) loses the focus
    // as it goes: that is no request to search.
    onActiveFocusChanged: if (!activeFocus && !ZqvKit.onDroppedPage(root)) search(text)
    Component.onCompleted: if (bloc && bloc.searchTerm !== "") text = bloc.searchTerm
}
