import QtQuick
import QtQuick.Controls
import QtTest
import Zqv

Item {
    id: page
    width: 400
    height: 700

    Component {
        id: slowlyOpeningDialog
        ZQVDialog {
            title: "Loading"
            enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 400 } }
            Text { text: "Body" }
        }
    }
    Component { id: closeButton; ZQVDialogCloseButton {} }
    Component { id: closeTextButton; ZQVDialogCloseTextButton {} }
    Component {
        id: dialogComponent
        ZQVDialog {
            title: "Title"
            Text { text: "Body" }
            actions: [ ZQVDialogCloseButton { objectName: "close" } ]
        }
    }
    Component { id: areYouSure; AreYouSureDialog { message: "Delete the account?" } }
    Component { id: environments; ChangeEnviromentDialog { environments: ["production", "demo", "demonext", "dev", "local"] } }
    Component { id: disclaimer; DisclaimerDialog {} }
    Component { id: radio; ZQVLabeledRadioButton { label: "Demo"; value: "demo"; groupValue: "production" } }
    Component { id: closePage; ZQVCloseButton {} }
    Component { id: iconText; ZQVIconButton { iconName: "settings" } }
    Component { id: imageDialog; ProductImageDialog { viewer: Component { Item { property int initialIndex: -1; property var productImages: null } } } }
    Component { id: formMessage; FormMessageDialog { message: "Wrong code" } }
    Component { id: kitActivated; KitActivatedDialog {} }
    Component { id: resendEmail; ResendEmailDialog { message: "Not confirmed"; hideResend: false } }
    Component { id: resultMessage; ResultMessageDialog { message: "success"; email: "a@b.example" } }
    Component { id: birthDate; BirthDatePickerDialog { firstYear: 1990; lastYear: 2000 } }
    Component { id: actionButton; ZQVDialogActionButton { text: "Go" } }
    Component { id: submitButton; AuthSubmitButton { label: "Login" } }
    Component { id: authTextButton; AuthTextButton { text: "Sign in" } }
    Component { id: iconElevated; ZQVIconButton { elevated: true; iconName: "settings" } }
    Component { id: scanner; ZQVBarcodeScannerButton {} }
    Component { id: chips; ZqvTabsSection { width: 400; items: ["One", "Two", "Three"]; enabledItems: ["One", "Three"] } }
    Component { id: spy; SignalSpy {} }
    Component { id: errorDialogs; ErrorDialogs { anchors.fill: parent } }
    Component { id: replaceSignIn; ReplaceSignInDialog {} }
    Component { id: unlockScanHistory; UnlockScanHistoryDialog {} }
    Component { id: externalProduct; ExternalProductFoundDialog { result: ({ upc: "012345", product: { name: "Aspirin", images: [] } }) } }
    Component { id: notFound; ScannedItemNotFoundDialog { code: "012345" } }
    // No watchlist holders off the application: the dialog shows its loader, with no action.
    Component { id: addToWatchlist; AddProductToWatchlistDialog { patientId: 1; upc: "012345"; productName: "Aspirin" } }
    Component { id: addFromScan; AddProductFromScanToWatchlistDialog { product: ({ vendorProduct: { name: "Aspirin", images: [] } }) } }
    Component { id: discard; DiscardDialog {} }
    Component { id: watchlistDelete; WatchlistDeleteDialog { message: "Delete the watchlist?"; raisedDelete: true } }
    Component { id: watchlistMessage; WatchlistMessageDialog { message: "Saved" } }
    Component { id: singleImage; SingleImageDialog { url: "" } }
    Component { id: moreSheet; ProductDetailsMoreBottomSheet {} }
    Component { id: cropper; CropperPage {} }
    Component { id: menuBar; ZQVAppBar { width: 400; hasDrawer: true } }
    Component { id: viewerBack; ViewerBackButton {} }
    Component { id: teaser; UnAuthenticatedTeaser { width: 400; height: 400 } }
    Component {
        id: phenotypeTile
        PhentypeTile {
            width: 400
            phenotype: ({ gene: "CYP2D6", diplotype: "*1/*2", phenotypeSummary: "Normal metabolizer",
                          pharmgkbAnnotations: [{ annotations: [] }] })
        }
    }
    Component { id: createAccount; CreateAccountView { width: 400; height: 640 } }
    Component { id: drawer; ZQVDrawer { authBloc: null; environmentBloc: null; router: null } }
    Component { id: showMore; ShowMoreSection { width: 300; words: ["Rare", "and", "inherited"] } }
    Component { id: diseaseTile; DiseaseListTile { width: 400; disease: ({ id: 7, name: "Alport syndrome" }) } }
    Component { id: drawerTile; DrawerTile { width: 300; icon: "home"; label: "Search" } }

    // The page behind every dialog: a control that Tab would reach if it left the dialog.
    Button {
        id: behind
        objectName: "behind"
        text: "Behind"
        y: 650
    }

    TestCase {
        name: "DialogsAndButtons"
        when: windowShown

        function findChild(item, name) {
            if (item.objectName === name)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findChild(kids[i], name)
                if (found)
                    return found
            }
            return null
        }

        function texts(item, out) {
            if (item instanceof Text && item.visible)
                out.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                texts(item.children[i], out)
            return out
        }

        function test_closeLabels_data() {
            return [
                { tag: "button default", component: closeButton, props: {}, text: "Close" },
                { tag: "button labelled", component: closeButton, props: { label: "Done" }, text: "Done" },
                { tag: "text default", component: closeTextButton, props: {}, text: "Close" },
                { tag: "text labelled", component: closeTextButton, props: { label: "Cancel" }, text: "Cancel" },
            ]
        }

        function test_closeLabels(data) {
            const button = createTemporaryObject(data.component, page, data.props)
            compare(button.text, data.text)
        }

        function test_dialogFrameAndClose() {
            const dialog = createTemporaryObject(dialogComponent, page)
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.width, page.width - 70)
            const close = findChild(dialog.contentItem, "close")
            compare(close.dialog, dialog)
            mouseClick(close)
            tryCompare(dialog, "visible", false)
        }

        function test_areYouSureDeleteDoesNotClose() {
            const dialog = createTemporaryObject(areYouSure, page)
            const confirmed = spy.createObject(page, { target: dialog, signalName: "confirmed" })
            dialog.open()
            tryCompare(dialog, "opened", true)
            verify(texts(dialog.contentItem, []).indexOf("Confirmation") >= 0)
            mouseClick(findChild(dialog.contentItem, "deleteButton"))
            compare(confirmed.count, 1)
            compare(confirmed.signalArguments[0][0], dialog)
            verify(dialog.visible)
            mouseClick(findChild(dialog.contentItem, "cancelButton"))
            tryCompare(dialog, "visible", false)
            compare(confirmed.count, 1)
        }

        function test_environmentDialog() {
            const dialog = createTemporaryObject(environments, page, { currentType: "production" })
            const change = spy.createObject(page, { target: dialog, signalName: "environmentChange" })
            const set = spy.createObject(page, { target: dialog, signalName: "environmentSet" })
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.closePolicy, Popup.NoAutoClose)
            const shown = texts(dialog.contentItem, [])
            verify(shown.indexOf("Demo Next") >= 0)
            verify(shown.indexOf("Development") >= 0)
            verify(shown.indexOf("Local") < 0, "the local environment is never offered")
            // A tap outside leaves it open.
            mouseClick(page, 5, 5)
            verify(dialog.visible)
            dialog.currentType = "dev"
            mouseClick(findChild(dialog.contentItem, "applyButton"))
            compare(set.count, 1)
            compare(set.signalArguments[0][0], "dev")
            compare(change.count, 0)
            tryCompare(dialog, "visible", false)
        }

        function test_disclaimerTexts() {
            const dialog = createTemporaryObject(disclaimer, page)
            dialog.open()
            tryCompare(dialog, "opened", true)
            const shown = texts(dialog.contentItem, [])
            verify(shown.indexOf(Translations.translate("disclaimer_title")) >= 0)
            verify(shown.indexOf(Translations.translate("disclaimer")) >= 0)
            verify(Translations.translate("disclaimer") !== "disclaimer")
            compare(dialog.closePolicy & Popup.CloseOnPressOutside, Popup.CloseOnPressOutside)
        }

        function test_radioRow() {
            const row = createTemporaryObject(radio, page)
            const picked = spy.createObject(page, { target: row, signalName: "picked" })
            verify(!row.checked)
            mouseClick(row, row.width - 2, row.height / 2)
            compare(picked.count, 1)
            compare(picked.signalArguments[0][0], "demo")
            row.groupValue = "demo"
            verify(row.checked)
            // A tap on the row reports the choice again.
            mouseClick(row, row.width - 2, row.height / 2)
            compare(picked.count, 2)
        }

        // Popping the router of the page is tried with real routers (router_view_test); off
        // any page there is nothing to pop, and a tap does nothing.
        function test_closeButtonOffAnyPage() {
            const button = createTemporaryObject(closePage, page)
            compare(button.width, 32)
            compare(button.router, null)
            mouseClick(button)
        }

        function test_iconTextButtonSize() {
            const button = createTemporaryObject(iconText, page)
            compare(button.width, 24)
            compare(button.height, 24)
        }

        function test_sameFailureOpensOneDialogAtATime() {
            const dialogs = createTemporaryObject(errorDialogs, page)
            const expired = "Your session has expired. Please log in again."
            const first = dialogs.show(expired)
            tryCompare(first, "opened", true)
            verify(texts(first.contentItem, []).indexOf(expired) >= 0)
            // Twenty requests failing alike while it is open add nothing.
            for (let i = 0; i < 20; ++i)
                compare(dialogs.show(expired), null)
            // Another text opens its own.
            const other = dialogs.show("Received invalid status code: 500")
            verify(other !== null)
            tryCompare(other, "opened", true)
            other.close()
            const closed = spy.createObject(page, { target: first, signalName: "closed" })
            first.close()
            tryCompare(closed, "count", 1)
            // Closed: the same failure opens a dialog again.
            const again = dialogs.show(expired)
            verify(again !== null)
            tryCompare(again, "opened", true)
            const closedAgain = spy.createObject(page, { target: again, signalName: "closed" })
            again.close()
            tryCompare(closedAgain, "count", 1)
        }

        function test_productImageDialogHandsTheHolderDown() {
            const holder = { name: "images" }
            const dialog = createTemporaryObject(imageDialog, page, { initialIndex: 2, productImages: holder })
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.contentItem.item.initialIndex, 2)
            compare(dialog.contentItem.item.productImages, holder)
        }

        function insideOf(item, root) {
            for (let at = item; at; at = at.parent) {
                if (at === root)
                    return true
            }
            return false
        }

        function focusRing(item) {
            return findChild(item, "focusRing")
        }

        // Every dialog of the application; `make` opens one that is not opened by open().
        // `closes`: whether Esc closes it.
        function everyDialog() {
            const sheetEntries = [
                { title: "Add to watchlist", action: "watchlist", red: false },
                { title: "Add photo", action: "photo", red: false },
                { title: "Cancel", action: "", red: true },
            ]
            return [
                { tag: "frame", component: dialogComponent, closes: true },
                { tag: "are you sure", component: areYouSure, closes: true },
                { tag: "environments", component: environments, closes: false },
                { tag: "disclaimer", component: disclaimer, closes: true },
                { tag: "form message", component: formMessage, closes: true },
                { tag: "kit activated", component: kitActivated, closes: true },
                { tag: "resend e-mail", component: resendEmail, closes: true },
                { tag: "account created", component: resultMessage, closes: true },
                { tag: "birth date", component: birthDate, closes: true },
                { tag: "product images", component: imageDialog, closes: true },
                { tag: "replace sign-in", component: replaceSignIn, closes: false },
                { tag: "unlock scan history", component: unlockScanHistory, closes: true },
                { tag: "external product", component: externalProduct, closes: true },
                { tag: "scanned item not found", component: notFound, closes: true },
                { tag: "add to watchlists", component: addToWatchlist, closes: true },
                { tag: "add scanned product", component: addFromScan, closes: true },
                { tag: "discard", component: discard, closes: true },
                { tag: "watchlist delete", component: watchlistDelete, closes: true },
                { tag: "watchlist message", component: watchlistMessage, closes: true },
                { tag: "error", closes: true,
                  make: () => createTemporaryObject(errorDialogs, page).show("Received invalid status code: 500") },
                { tag: "single image", component: singleImage, closes: true },
                { tag: "photo cropper", closes: true,
                  make: () => {
                      const made = createTemporaryObject(cropper, page)
                      made.openWith("")
                      return made
                  } },
                { tag: "navigation drawer", closes: true,
                  make: () => {
                      const made = createTemporaryObject(drawer, page)
                      made.open()
                      return made
                  } },
                { tag: "more actions sheet", closes: true,
                  make: () => {
                      const sheet = createTemporaryObject(moreSheet, page)
                      sheet.openWith(sheetEntries)
                      return sheet
                  } },
            ]
        }

        function openDialog(data) {
            if (data.make)
                return data.make()
            const dialog = createTemporaryObject(data.component, page)
            dialog.open()
            return dialog
        }

        // A dialog opened while another is still opening (an error over a loading dialog)
        // keeps the keyboard once the one below has finished opening.
        function test_aDialogOpenedOverAnOpeningOneKeepsTheKeyboard() {
            behind.forceActiveFocus(Qt.TabFocusReason)
            const below = createTemporaryObject(slowlyOpeningDialog, page)
            const above = createTemporaryObject(dialogComponent, page, { title: "Error" })
            below.open()
            above.open()
            tryCompare(below, "opened", true)
            tryCompare(above, "opened", true)
            verify(insideOf(page.Window.activeFocusItem, above.contentItem.parent),
                   "the dialog on top holds the focus")
            above.close()
            below.close()
        }

        function test_dialogHoldsTheKeyboard_data() {
            return everyDialog()
        }

        function test_dialogHoldsTheKeyboard(data) {
            behind.forceActiveFocus(Qt.TabFocusReason)
            const dialog = openDialog(data)
            // Some dialogs delete themselves once closed.
            const closed = spy.createObject(page, { target: dialog, signalName: "closed" })
            tryCompare(dialog, "opened", true)
            const popupItem = dialog.contentItem.parent
            verify(insideOf(page.Window.activeFocusItem, popupItem), "opening moves the focus inside")
            for (const key of [Qt.Key_Tab, Qt.Key_Backtab]) {
                for (let i = 0; i < 15; ++i) {
                    keyClick(key)
                    verify(insideOf(page.Window.activeFocusItem, popupItem),
                           "focus left the dialog after " + (i + 1) + " presses")
                }
            }
            keyClick(Qt.Key_Space)
            verify(!behind.pressed)
            // Space may have clicked an action that closes the dialog.
            if (closed.count === 0)
                dialog.close()
            tryCompare(closed, "count", 1)
        }

        function test_escapeClosesOnlyDismissibleDialogs_data() {
            return everyDialog()
        }

        function test_escapeClosesOnlyDismissibleDialogs(data) {
            const dialog = openDialog(data)
            const closed = spy.createObject(page, { target: dialog, signalName: "closed" })
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_Escape)
            if (data.closes) {
                tryCompare(closed, "count", 1)
            } else {
                verify(dialog.visible)
                dialog.close()
                tryCompare(closed, "count", 1)
            }
        }

        function test_enterTriggersTheDefaultAction() {
            const message = createTemporaryObject(formMessage, page)
            const accepted = spy.createObject(page, { target: message, signalName: "accepted" })
            message.open()
            tryCompare(message, "opened", true)
            keyClick(Qt.Key_Return)
            compare(accepted.count, 1)
            tryCompare(message, "visible", false)

            const environment = createTemporaryObject(environments, page, { currentType: "demo" })
            const set = spy.createObject(page, { target: environment, signalName: "environmentSet" })
            environment.open()
            tryCompare(environment, "opened", true)
            keyClick(Qt.Key_Enter)
            compare(set.count, 1)
            compare(set.signalArguments[0][0], "demo")
        }

        function test_enterNeverDeletes() {
            const dialog = createTemporaryObject(areYouSure, page)
            const confirmed = spy.createObject(page, { target: dialog, signalName: "confirmed" })
            dialog.open()
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            compare(confirmed.count, 0)
            // Reached by Tab, "Delete" is what Enter clicks.
            dialog.open()
            tryCompare(dialog, "opened", true)
            const remove = findChild(dialog.contentItem, "deleteButton")
            while (!remove.activeFocus)
                keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            compare(confirmed.count, 1)
        }

        function test_focusRingOnlyByKeyboard_data() {
            return [
                { tag: "dialog action", component: actionButton },
                { tag: "dialog close text", component: closeTextButton },
                { tag: "submit", component: submitButton },
                { tag: "text button", component: authTextButton },
                { tag: "icon elevated", component: iconElevated },
                { tag: "icon text", component: iconText },
                { tag: "scanner", component: scanner },
            ]
        }

        function test_focusRingOnlyByKeyboard(data) {
            const button = createTemporaryObject(data.component, page)
            const ring = focusRing(button)
            verify(ring)
            verify(!ring.visible)
            button.forceActiveFocus(Qt.TabFocusReason)
            verify(ring.visible)
            // The reason counts only when the focus arrives, so it leaves first.
            behind.forceActiveFocus()
            button.forceActiveFocus(Qt.MouseFocusReason)
            verify(!ring.visible)
        }

        // Controls of every kind reached by Tab from the page: `name` is the control in
        // what `component` makes (the made item itself when empty); `plain` for a text that
        // a tap does not focus, which a click is tried on.
        function test_focusRingOnControlsReachedByTab_data() {
            return [
                { tag: "app bar menu (ink background)", component: menuBar, name: "leadingButton" },
                { tag: "viewer back (ink background)", component: viewerBack, name: "" },
                { tag: "text link", component: teaser, name: "signInLink" },
                { tag: "custom background", component: phenotypeTile, name: "phenotypeDetailsButton" },
                { tag: "terms link in the consent", component: createAccount, name: "termsLink" },
                { tag: "privacy link in the consent", component: createAccount, name: "privacyLink" },
                { tag: "plain text link", component: showMore, name: "toggle", plain: true },
                { tag: "tapped row", component: diseaseTile, name: "", plain: true },
                { tag: "drawer entry (focusable ink)", component: drawerTile, name: "drawerTileArea", plain: true },
            ]
        }

        function test_focusRingOnControlsReachedByTab(data) {
            const made = createTemporaryObject(data.component, page)
            const control = data.name === "" ? made : findChild(made, data.name)
            verify(control)
            const ring = focusRing(control)
            verify(ring)
            verify(!ring.visible)
            behind.forceActiveFocus(Qt.TabFocusReason)
            for (let i = 0; i < 20 && !control.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(control.activeFocus, "Tab never reaches the control")
            verify(ring.visible)
            behind.forceActiveFocus()
            if (data.plain)
                mouseClick(control)
            else
                control.forceActiveFocus(Qt.MouseFocusReason)
            verify(!ring.visible)
        }

        // The drawer's links are reached by Tab inside the open drawer.
        function test_drawerDisclaimerByKeyboard() {
            const made = createTemporaryObject(drawer, page)
            made.open()
            tryCompare(made, "opened", true)
            const button = findChild(made.contentItem, "disclaimerButton")
            const ring = focusRing(button)
            verify(!ring.visible)
            for (let i = 0; i < 20 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus, "Tab never reaches the disclaimer")
            verify(ring.visible)
            compare(String(ring.ringColor), "#ffffff")
            behind.forceActiveFocus()
            button.forceActiveFocus(Qt.MouseFocusReason)
            verify(!ring.visible)
            made.close()
        }

        // Links open by Space or Enter, as a click does: `signalName` is what a click
        // emits, on the link itself or (`onMade`) on what `component` makes.
        function test_linksOpenByKeyboard_data() {
            return [
                { tag: "terms, Space", component: createAccount, name: "termsLink", key: Qt.Key_Space, signalName: "clicked" },
                { tag: "privacy, Enter", component: createAccount, name: "privacyLink", key: Qt.Key_Return, signalName: "clicked" },
                { tag: "show more, Space", component: showMore, name: "toggle", key: Qt.Key_Space, signalName: "toggled", onMade: true },
                { tag: "show more, Enter", component: showMore, name: "toggle", key: Qt.Key_Return, signalName: "toggled", onMade: true },
                { tag: "tapped row, Space", component: diseaseTile, name: "", key: Qt.Key_Space, signalName: "tapped" },
            ]
        }

        function test_linksOpenByKeyboard(data) {
            const made = createTemporaryObject(data.component, page)
            const link = data.name === "" ? made : findChild(made, data.name)
            if (link.hasOwnProperty("url")) {
                verify(String(link.url).startsWith("https://"))
                // Nothing to open here: an empty address opens nothing.
                link.url = ""
            }
            const opened = spy.createObject(page, { target: data.onMade ? made : link, signalName: data.signalName })
            link.forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
            compare(opened.count, 1)
        }

        function test_chipsByKeyboard() {
            const row = createTemporaryObject(chips, page)
            behind.forceActiveFocus(Qt.TabFocusReason)
            const reached = []
            for (let i = 0; i < 3; ++i) {
                keyClick(Qt.Key_Tab)
                // The chip's tap area holds the focus.
            const chip = page.Window.activeFocusItem
                if (!insideOf(chip, row))
                    break
                verify(focusRing(chip).visible)
                reached.push(texts(chip.parent, [])[0])
            }
            compare(reached, ["One", "Three"], "the disabled chip is skipped")
        }

        function test_submitProgressIsWhite() {
            const button = createTemporaryObject(submitButton, page, { loading: true, width: 300 })
            const loading = findChild(button, "buttonLoading")
            verify(loading.visible)
            compare(String(loading.style.buttonLoaderColor), "#ffffff")
        }
    }
}
