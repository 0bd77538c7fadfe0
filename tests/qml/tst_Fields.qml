import QtQuick
import QtQuick.Controls
import QtTest
import Zqv

Item {
    id: page
    width: 400
    height: 700

    Component { id: textField; ZQVTextField { width: 300 } }
    Component {
        id: searchField
        BlocProvider {
            property alias field: field
            width: 300
            height: 40
            bloc: searchHolder
            ZQVSearchField { id: field; width: 300 }
        }
    }
    Component { id: other; TextField { width: 100; y: 600 } }
    Component {
        id: typeahead
        ZQVTypeaheadField {
            width: 300
            debounce: 0
            displayString: item => item.name
        }
    }
    Component {
        id: dropdown
        ZQVDropdownField {
            width: 300
            debounce: 0
            displayString: item => item.name
        }
    }
    Component { id: spy; SignalSpy {} }

    TestCase {
        name: "Fields"
        when: windowShown

        function test_shadowColour_data() {
            return [
                { tag: "unfocused", focus: false, error: undefined, colour: "#28000000" },
                { tag: "unfocused with error", focus: false, error: "form.email.error.empty", colour: "#ff0000" },
                { tag: "focused", focus: true, error: undefined, colour: "#4394d5" },
                { tag: "focused with error", focus: true, error: "form.email.error.empty", colour: "#4394d5" },
            ]
        }

        function test_shadowColour(data) {
            const field = createTemporaryObject(textField, page, { errorText: data.error })
            if (data.focus)
                field.field.forceActiveFocus()
            tryCompare(field, "focused", data.focus)
            compare(field.shadowColor, Qt.color(data.colour))
        }

        function test_focusLostFiresOnLossOnly() {
            const field = createTemporaryObject(textField, page)
            const elsewhere = createTemporaryObject(other, page)
            const lost = spy.createObject(page, { target: field, signalName: "focusLost" })
            field.field.forceActiveFocus()
            compare(lost.count, 0)
            elsewhere.forceActiveFocus()
            compare(lost.count, 1)
            field.field.forceActiveFocus()
            elsewhere.forceActiveFocus()
            compare(lost.count, 2)
        }

        function cursorOf(input) {
            for (let i = 0; i < input.children.length; ++i) {
                if (input.children[i].objectName === "fieldCursor")
                    return input.children[i]
            }
            return null
        }

        function test_cursorOnlyWhileFocused_data() {
            return [
                { tag: "text field", component: textField, input: field => field.field },
                { tag: "typeahead", component: typeahead, input: field => field },
                { tag: "search field", component: searchField, input: provider => provider.field },
            ]
        }

        function test_cursorOnlyWhileFocused(data) {
            const field = createTemporaryObject(data.component, page)
            const elsewhere = createTemporaryObject(other, page)
            const input = data.input(field)
            input.forceActiveFocus()
            const cursor = cursorOf(input)
            verify(cursor)
            tryCompare(cursor, "visible", true)
            elsewhere.forceActiveFocus()
            verify(!input.cursorVisible)
            verify(!cursor.visible)
        }

        function test_editsAndSubmit() {
            const field = createTemporaryObject(textField, page)
            const edited = spy.createObject(page, { target: field, signalName: "edited" })
            const submitted = spy.createObject(page, { target: field, signalName: "submitted" })
            field.field.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(edited.count, 2)
            compare(edited.signalArguments[1][0], "ab")
            keyClick(Qt.Key_Return)
            compare(submitted.count, 1)
            compare(submitted.signalArguments[0][0], "ab")
        }

        function test_passwordMenuHasNoCopyOrCut() {
            const plain = createTemporaryObject(textField, page)
            const secret = createTemporaryObject(textField, page, { obscureText: true })
            compare(plain.menuActions, ["copy", "cut", "paste", "selectAll"])
            compare(secret.menuActions, ["paste", "selectAll"])
            compare(secret.field.echoMode, TextInput.Password)
            compare(secret.field.passwordCharacter, "•")
        }

        function shownEntries(menu) {
            const texts = []
            for (let i = 0; i < menu.count; ++i)
                if (menu.itemAt(i).visible)
                    texts.push(menu.itemAt(i).text)
            return texts
        }

        // The menu is made at the first right click, then follows the field's hiding.
        function test_menuOnRightClick() {
            const field = createTemporaryObject(textField, page, { text: "hello" })
            compare(field.menu, null)
            mouseClick(field.field, 10, 10, Qt.RightButton)
            verify(field.menu)
            tryCompare(field.menu, "opened", true)
            compare(shownEntries(field.menu), ["Copy", "Cut", "Paste", "Select all"])
            field.menu.itemAt(3).triggered()
            compare(field.field.selectedText, "hello")
            field.menu.close()
            tryCompare(field.menu, "visible", false)
            field.obscureText = true
            mouseClick(field.field, 10, 10, Qt.RightButton)
            tryCompare(field.menu, "opened", true)
            compare(shownEntries(field.menu), ["Paste", "Select all"])
        }

        function test_selectAllOnTap() {
            const field = createTemporaryObject(textField, page, { selectAllOnTap: true, text: "hello" })
            mouseClick(field.field)
            tryCompare(field.field, "selectedText", "hello")
        }

        function test_searchFieldFeedsTheNearestSearchBloc() {
            searchHolder.send("search", { term: "aspirin" })
            tryCompare(searchHolder, "searchTerm", "aspirin")
            const provider = createTemporaryObject(searchField, page)
            const field = provider.field
            const elsewhere = createTemporaryObject(other, page)
            compare(field.text, "aspirin")
            compare(field.placeholderText, Translations.translate("search.placeholder"))
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_I)
            keyClick(Qt.Key_B)
            compare(searchHolder.searchTerm, "aspirin") // typing sends nothing
            keyClick(Qt.Key_Return)
            tryCompare(searchHolder, "searchTerm", "ib")
            keyClick(Qt.Key_U)
            elsewhere.forceActiveFocus()
            tryCompare(searchHolder, "searchTerm", "ibu")
            // A term set by someone else replaces the text.
            searchHolder.send("search", { term: "5901234123457" })
            tryCompare(field, "text", "5901234123457")
            // A field that goes away while focused asks for no search.
            field.forceActiveFocus()
            keyClick(Qt.Key_X)
            provider.destroy()
            wait(0) // runs the deferred deletion
            compare(searchHolder.searchTerm, "5901234123457")
        }

        function test_typeaheadPickWritesTheItem() {
            const field = createTemporaryObject(typeahead, page, {
                suggestionsCallback: pattern => [{ name: pattern + " one" }, { name: pattern + " two" }]
            })
            const selected = spy.createObject(page, { target: field, signalName: "selected" })
            field.forceActiveFocus()
            keyClick(Qt.Key_A)
            tryCompare(field.suggestionBox, "opened", true)
            compare(field.suggestions.length, 2)
            field.pick(field.suggestions[1])
            compare(field.text, "a two")
            compare(selected.count, 1)
            compare(selected.signalArguments[0][0].name, "a two")
            tryCompare(field.suggestionBox, "visible", false)
        }

        function test_typeaheadNoItemsFound() {
            const field = createTemporaryObject(typeahead, page, { suggestionsCallback: () => [] })
            field.forceActiveFocus()
            keyClick(Qt.Key_Z)
            tryCompare(field.suggestionBox, "opened", true)
            tryVerify(() => !field.loading)
            tryVerify(() => field.noItemsFoundItem !== null)
            compare(field.noItemsFoundItem.text, "No items found")
        }

        function test_slowOlderAnswerIsDropped() {
            let resolvers = []
            const field = createTemporaryObject(typeahead, page, {
                suggestionsCallback: pattern => new Promise(resolve => resolvers.push({ pattern: pattern, resolve: resolve }))
            })
            field.forceActiveFocus()
            keyClick(Qt.Key_A)
            tryCompare(resolvers, "length", 1)
            verify(field.loading)
            keyClick(Qt.Key_B)
            tryCompare(resolvers, "length", 2)
            resolvers[1].resolve([{ name: "newest" }])
            tryCompare(field, "loading", false)
            resolvers[0].resolve([{ name: "stale" }])
            wait(0)
            compare(field.suggestions.length, 1)
            compare(field.suggestions[0].name, "newest")
        }

        // Down and Up walk the rows (not past either end), Enter picks the row chosen; with no
        // row chosen Enter picks nothing, and Down on a closed box opens it.
        function test_keysChooseAndPickASuggestion() {
            const field = createTemporaryObject(typeahead, page, {
                suggestionsCallback: pattern => [{ name: pattern + " one" }, { name: pattern + " two" }]
            })
            const selected = spy.createObject(page, { target: field, signalName: "selected" })
            field.forceActiveFocus()
            keyClick(Qt.Key_A)
            tryCompare(field.suggestions, "length", 2)
            keyClick(Qt.Key_Return)
            compare(selected.count, 0)
            verify(field.boxShown)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(field.chosenRow, 1)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            compare(field.chosenRow, 0)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Enter)
            compare(selected.count, 1)
            compare(field.text, "a two")

            // Right after a pick the box is closing: Down opens it again.
            keyClick(Qt.Key_Down)
            tryCompare(field.suggestionBox, "opened", true)
            tryCompare(field.suggestions, "length", 2)
            compare(field.chosenRow, -1)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            compare(selected.signalArguments[1][0].name, "a two one")
        }

        function test_dropdownKeepsTextWithoutFillOnSelectAndClearsOnTap() {
            const field = createTemporaryObject(dropdown, page, { clearOnTap: true, suggestionsCallback: () => [{ name: "Warfarin" }] })
            field.forceActiveFocus()
            keyClick(Qt.Key_W)
            tryCompare(field.suggestions, "length", 1)
            field.pick(field.suggestions[0])
            compare(field.text, "w")
            mouseClick(field)
            compare(field.text, "")
            field.fillOnSelect = true
            field.pick({ name: "Aspirin" })
            compare(field.text, "Aspirin")
        }
    }
}
