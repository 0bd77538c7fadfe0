pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zqv

// A text field with a box of suggestions below it. The source is asked 300 ms after the
// last edit (or after `suggestLater`); it may answer with an array or a promise of one, and
// only the answer to the newest question is shown. Esc closes an open box and goes no
// further.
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

    // The field takes Esc while its box is open, before any shortcut of the page behind.
    Keys.onShortcutOverride: event => event.accepted = event.key === Qt.Key_Escape && box.opened
    Keys.onEscapePressed: event => {
        event.accepted = box.opened
        if (box.opened)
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
                width: list.width
                padding: 12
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
