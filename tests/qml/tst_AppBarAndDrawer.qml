import QtQuick
import QtQuick.Controls
import QtTest
import Zqv

Item {
    id: page
    width: 400
    height: 700

    Component { id: barComponent; ZQVAppBar {} }
    Component { id: simpleBarComponent; ZQVSimpleAppBar {} }
    Component { id: drawerComponent; ZQVDrawer {} }
    Component { id: bottomRow; Rectangle { implicitHeight: 30; color: "red" } }

    TestCase {
        name: "AppBarAndDrawer"
        when: windowShown

        function findTexts(item, out) {
            if (item instanceof Text && item.visible)
                out.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                findTexts(item.children[i], out)
            return out
        }

        function findChild(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findChild(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_leadingButton_data() {
            return [
                { tag: "drawer beats back", hasDrawer: true, canPop: true, leading: "menu" },
                { tag: "drawer only", hasDrawer: true, canPop: false, leading: "menu" },
                { tag: "back", hasDrawer: false, canPop: true, leading: "back" },
                { tag: "nothing to pop", hasDrawer: false, canPop: false, leading: "none" },
            ]
        }

        function test_leadingButton(data) {
            const bar = createTemporaryObject(barComponent, page, { title: "Drugs", hasDrawer: data.hasDrawer, canPop: data.canPop, width: 400 })
            compare(bar.leading, data.leading)
            const button = findChild(bar, "leadingButton")
            compare(button.visible, data.leading !== "none")
            if (data.leading === "none") {
                compare(button.width, 0)
                return
            }
            const menu = signalSpy.createObject(page, { target: bar, signalName: "menuRequested" })
            const back = signalSpy.createObject(page, { target: bar, signalName: "backRequested" })
            mouseClick(button)
            compare(menu.count, data.leading === "menu" ? 1 : 0)
            compare(back.count, data.leading === "back" ? 1 : 0)
        }

        // A tip shown over the page by a popup of the window's overlay.
        function tipShown(text) {
            const overlay = page.Overlay.overlay
            const holds = item => item.visible && (item instanceof Text && item.text === text
                || Array.prototype.some.call(item.children, holds))
            return Array.prototype.some.call(overlay.children, holds)
        }

        function test_leadingButtonTipGoesWithItsButton_data() {
            return [
                { tag: "pressed", leading: "back", text: "Back" },
                { tag: "menu pressed", leading: "menu", text: "Open navigation menu" },
                { tag: "bar removed", leading: "back", text: "Back" },
                { tag: "page hidden", leading: "back", text: "Back" },
            ]
        }

        // Shown while the pointer rests on the button; gone once the button is pressed or
        // goes away, and shown again only when the pointer comes back.
        function test_leadingButtonTipGoesWithItsButton(data) {
            const bar = createTemporaryObject(barComponent, page, {
                title: "Drugs", hasDrawer: data.leading === "menu", canPop: true, width: 400 })
            const button = findChild(bar, "leadingButton")
            button.hoverEnabled = true // as on a desktop, whatever the test platform says
            mouseMove(button, 20, 20)
            mouseMove(button, 21, 21)
            tryVerify(() => tipShown(data.text), 3000, "the tip shows on a hover")
            if (data.tag === "bar removed") {
                bar.destroy()
            } else if (data.tag === "page hidden") {
                bar.visible = false
            } else {
                mouseClick(button, 20, 20)
                tryVerify(() => !tipShown(data.text), 3000, "a press takes the tip away")
                wait(1200) // longer than the tip's delay
                verify(!tipShown(data.text), "it stays away while the pointer rests")
                mouseMove(page, 300, 600)
                mouseMove(button, 22, 22)
                mouseMove(button, 23, 23)
                tryVerify(() => tipShown(data.text), 3000, "a new hover shows it again")
                mouseMove(page, 300, 600)
                return
            }
            tryVerify(() => !tipShown(data.text), 3000, "the tip goes with its button")
            mouseMove(page, 300, 600)
        }

        // A bar that comes up under a resting pointer (the next page's, after a back) shows
        // its tip only once the pointer moves.
        function test_leadingButtonTipWaitsForThePointerToMove() {
            const first = createTemporaryObject(barComponent, page, { title: "Drugs", canPop: true, width: 400 })
            const firstButton = findChild(first, "leadingButton")
            firstButton.hoverEnabled = true
            mouseMove(firstButton, 20, 20)
            mouseMove(firstButton, 21, 21)
            mouseClick(firstButton, 21, 21)
            first.destroy()
            const next = createTemporaryObject(barComponent, page, { title: "Patients", canPop: true, width: 400 })
            const button = findChild(next, "leadingButton")
            button.hoverEnabled = true
            tryVerify(() => button.hovered, 3000, "the pointer rests on the new button")
            wait(1200) // longer than the tip's delay
            verify(!tipShown("Back"))
            mouseMove(button, 24, 24)
            tryVerify(() => tipShown("Back"), 3000, "a move shows it")
            mouseMove(page, 300, 600)
        }

        function test_simpleBarUpperCasesItsTitle() {
            const bar = createTemporaryObject(simpleBarComponent, page, { title: "Scan hiStory", width: 400 })
            compare(bar.height, 60)
            verify(findTexts(bar, []).indexOf("SCAN HISTORY") >= 0)
        }

        function test_bottomRowStaysInsideTheBar() {
            const row = bottomRow.createObject(null)
            const bar = createTemporaryObject(barComponent, page, { title: "Interactions", toolbarHeight: 90, bottomRow: row, width: 400 })
            compare(bar.height, 90)
            compare(row.height, 30)
            compare(row.mapToItem(bar, 0, 0).y, 60)
            row.destroy()
        }

        function drawerLabels(drawer) {
            return drawer.entries.map(e => e.label)
        }

        // A drawer fed by hand: an AuthBloc's and an EnvironmentBloc's states as QML reads them.
        function makeDrawer(properties) {
            const fed = Object.assign({ authBloc: null, environmentBloc: null, router: null }, properties)
            return createTemporaryObject(drawerComponent, page, fed)
        }

        function tilesOf(drawer) {
            const tiles = []
            const collect = item => {
                if (item instanceof DrawerTile)
                    tiles.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            collect(drawer.contentItem)
            return tiles
        }

        function test_drawerSignedOut() {
            const drawer = makeDrawer({ authState: { case: "unauthenticated" }, environment: { type: "production", name: "Production" } })
            compare(drawerLabels(drawer), ["LOGIN", "SIGN UP"])
            drawer.open()
            tryCompare(drawer, "position", 1)
            const texts = findTexts(drawer.contentItem, [])
            verify(texts.indexOf("Disclaimer") >= 0)
            verify(texts.indexOf("Version:  ()") >= 0, "the version line shows its fixed parts")
            compare(findChild(drawer.contentItem, "nameRow").visible, false)
            compare(findChild(drawer.contentItem, "environmentLine").visible, false)
        }

        function test_drawerSignedInSelectsAndCloses() {
            const drawer = makeDrawer({
                authState: { case: "authenticated", user: { firstName: "Ann", lastName: "Lee" }, account: { userType: "Patient", patients: [12, 14] } },
                environment: { type: "demo", name: "Demo" },
                matchedPaths: ["", "drugs"]
            })
            compare(drawerLabels(drawer), ["drawer.home", "drawer.disease", "drawer.drugs", "SCAN HISTORY", "drawer.watchlists", "ACCOUNT", "drawer.logout"])
            compare(drawer.entries[4].fields.patientId, 12)
            drawer.open()
            tryCompare(drawer, "position", 1)
            const texts = findTexts(drawer.contentItem, [])
            verify(texts.indexOf("Environment: Demo") >= 0)
            verify(texts.indexOf("Ann") >= 0 && texts.indexOf("Lee") >= 0)
            verify(texts.indexOf("DRUGS") >= 0, "labels pass through the translations")

            const tiles = tilesOf(drawer)
            compare(tiles.filter(t => t.selected).map(t => t.label), ["drawer.drugs"])

            // A tap closes the drawer, whatever it then opens.
            mouseClick(tiles.find(t => t.label === "drawer.disease"))
            tryCompare(drawer, "position", 0)
        }

        function test_drawerSelectionFollowsThePaths() {
            const drawer = makeDrawer({ authState: { case: "unauthenticated" }, matchedPaths: ["", "empty-router-screen", "/"] })
            drawer.open()
            tryCompare(drawer, "position", 1)
            compare(tilesOf(drawer).filter(t => t.selected).map(t => t.label), ["LOGIN"])
            drawer.matchedPaths = ["createaccount", "empty-router-screen", "/"]
            compare(tilesOf(drawer).filter(t => t.selected).map(t => t.label), ["SIGN UP"])
        }

        function test_drawerInitialShowsNoEntries() {
            const drawer = makeDrawer({ authState: { case: "initial" } })
            compare(drawer.entries.length, 0)
        }

        function test_hideKeyboardReleasesTheFocusedField() {
            const field = createTemporaryObject(fieldComponent, page)
            field.forceActiveFocus()
            verify(field.activeFocus)
            const before = OnScreenKeyboard.window
            OnScreenKeyboard.window = page.Window.window
            OnScreenKeyboard.hide()
            OnScreenKeyboard.window = before
            verify(!field.activeFocus)
            // With nothing focused below the window it does nothing.
            OnScreenKeyboard.window = page.Window.window
            OnScreenKeyboard.hide()
            OnScreenKeyboard.window = before
            verify(!field.activeFocus)
        }
    }

    Component { id: fieldComponent; TextField {} }
    Component { id: signalSpy; SignalSpy {} }
}
