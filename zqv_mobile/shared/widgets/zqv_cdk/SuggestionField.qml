pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zqv

// A text field with a box of suggestions below it. The source is asked 300 ms after the
// last edit (or after `suggestLater`); it may answer with an array or a promise of one, and
// only the answer to the newest question is shown. Esc closes an open box and goes no
// further. From the keyboard, Down and Up move through the rows of the box (Down with the box
// closed asks, as a tap does) and Enter or Return picks the row chosen.
TextField {
    id: root

    /// function (pattern) → array, or a promise of an array.
    property var suggestionsCallback: null
    /// function (item) → string.
    property var displayString: item => String(item)
    /// Writes the picked item's text into the field.
    property bool fillOnSelect: true
    /// What an empty answer shows; null shows nothing.
    property Component noItemsFound: null
    property alias debounce: query.delay
    property var suggestions: []
    readonly property bool loading: query.pending
    readonly property alias suggestionBox: box
    readonly property alias noItemsFoundItem: empty.item
    /// The row chosen with Down and Up (-1: none); each new answer starts without one.
    property int chosenRow: -1
    /// Whether the box is open or opening; the keys act on it from then until it starts to
    /// close.
    readonly property alias boxShown: box.shown

    signal selected(var item)

    font: AppTheme.bodyMedium

    function textOf(item): string {
        const display = displayString
        return String(display(item))
    }

    function ask() {
        query.flush()
    }

    /// Asks for the suggestions of the current text after the usual wait, as an edit does.
    function suggestLater() {
        query.edited(text)
    }

    /// Closes the box; an answer still to come is dropped.
    function dismissSuggestions() {
        box.close()
        query.cancel()
    }

    function pick(item) {
        dismissSuggestions()
        if (fillOnSelect)
            text = textOf(item)
        selected(item)
    }

    function answer(serial, items) {
        if (!query.accept(serial))
            return
        // A list from C++ (a QStringList) is array-like, not an Array.
        suggestions = items && typeof items === "object" && "length" in items ? Array.from(items) : []
    }

    onTextEdited: {
        query.edited(text)
    }
    onSuggestionsChanged: chosenRow = -1

    function choose(row) {
        chosenRow = Math.max(0, Math.min(row, suggestions.length - 1))
        list.positionViewAtIndex(chosenRow, ListView.Contain)
    }

    function pickChosen(event) {
        event.accepted = box.shown && chosenRow >= 0 && chosenRow < suggestions.length
        if (event.accepted)
            pick(suggestions[chosenRow])
    }

    Keys.onDownPressed: event => {
        if (box.shown && suggestions.length > 0)
            choose(chosenRow + 1)
        else
            suggestLater()
    }
    Keys.onUpPressed: event => {
        event.accepted = box.shown && suggestions.length > 0
        if (event.accepted)
            choose(chosenRow - 1)
    }
    Keys.onReturnPressed: event => pickChosen(event)
    Keys.onEnterPressed: event => pickChosen(event)

    // The field takes Esc while its box is open, before any shortcut of the page behind.
    Keys.onShortcutOverride: event => event.accepted = event.key === Qt.Key_Escape && box.shown
    Keys.onEscapePressed: event => {
        event.accepted = box.shown
        if (box.shown)
            dismissSuggestions()
    }

    SuggestionQuery {
        id: query
        onRequested: function(pattern, serial) {
            root.suggestions = []
            box.open()
            let result
            try {
                result = root.suggestionsCallback ? root.suggestionsCallback(pattern) : []
            } catch (e) {
                result = []
            }
            if (result && typeof result.then === "function")
                result.then(items => root.answer(serial, items), () => root.answer(serial, []))
            else
                root.answer(serial, result)
        }
    }

    Popup {
        id: box
        property bool shown: false
        onAboutToShow: shown = true
        onAboutToHide: shown = false
        objectName: "suggestionBox"
        y: root.height + 2
        width: root.width
        padding: 0
        height: Math.min(status.height + list.contentHeight, 300)
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        background: Rectangle {
            color: "#FFFFFF"
            border.width: 1
            border.color: AppTheme.inputBorder
            radius: 4
        }

        // While waiting, a 60-high row with a loader; after an empty answer, `noItemsFound`.
        Item {
            id: status
            objectName: "suggestionStatus"
            width: parent.width
            height: root.loading ? 60 : (root.suggestions.length === 0 && root.noItemsFound ? empty.implicitHeight : 0)
            visible: height > 0
            BusyIndicator {
                anchors.centerIn: parent
                visible: root.loading
                running: visible
                width: 36
                height: 36
            }
            Loader {
                id: empty
                objectName: "noItemsFound"
                width: parent.width
                active: !root.loading && root.suggestions.length === 0
                sourceComponent: root.noItemsFound
            }
        }

        ListView {
            id: list
            anchors { fill: parent; topMargin: status.height }
            clip: true
            boundsBehavior: ScrollBehaviorModified.scrollPhysics
            model: root.suggestions
            delegate: ItemDelegate {
                id: row
                objectName: "suggestionRow"
                required property var modelData
                required property int index
                width: list.width
                padding: 12
                highlighted: row.index === root.chosenRow
                text: root.textOf(row.modelData)
                contentItem: Text {
                    text: row.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.bodyMedium
                    color: AppTheme.textColor
                }
                onClicked: root.pick(modelData)
            }
        }
    }
}
