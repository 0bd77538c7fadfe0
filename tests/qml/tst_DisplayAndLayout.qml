import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Zqv

Item {
    id: page
    width: 1000
    height: 800

    Component { id: badge; ZQVBadge { color: "#D32F2F"; text: "Needs attention" } }
    Component { id: image; ZQVImage { width: 80; height: 80 } }
    Component { id: zoomable; ZoomablePicture { width: 80; height: 80 } }
    Component { id: singleViewer; SingleImageViewer { width: 400; height: 600 } }
    Component { id: logo; ZQVLogo {} }
    Component { id: selectable; ZQVSelectableText { width: 200 } }
    Component { id: ellipsis; TextElipsis { width: 80 } }
    Component { id: avatar; UserAvatar {} }
    Component { id: details; DetailsTextSection { width: 300; title: "Evidence" } }
    Component { id: showMore; ShowMoreSection { width: 200 } }
    Component { id: tabs; ZqvTabsSection { width: 400; items: ["a", "b", "c"]; labelOf: item => item.toUpperCase() } }
    Component { id: bottomTabs; BottomTabBar { width: 400 } }
    Component {
        id: tabView
        CustomTabView {
            width: 200
            height: 100
            property alias first: first
            Flickable { id: first; contentHeight: 1000 }
            Item {}
        }
    }
    Component { id: titled; DetailsTextTitleSection { width: 200; title: "Gene"; Text { text: "CYP2D6" } } }
    Component {
        id: detailsSection
        DetailsSection {
            width: 200
            body: Text { text: "B" }
            title: Text { text: "T" }
        }
    }
    Component { id: decorated; DecoratedTabBar { width: 300; tabBar: TabBar { TabButton { text: "One" } } } }
    Component {
        id: sizeBuilder
        ScreenSizeBuilder {
            height: 10
            desktop: Component { Item { objectName: "desktop" } }
        }
    }
    Component { id: mobileItem; Item { objectName: "mobile" } }
    Component { id: tabletItem; Item { objectName: "tablet" } }
    Component {
        id: split
        ZqvSplitView {
            height: 100
            listBuilder: Component { Item { objectName: "list" } }
            detailBuilder: Component { Item { objectName: "detail" } }
        }
    }
    Component { id: padding; ResponsivePadding { width: 300; Item { width: 10; height: 10 } } }
    Component { id: hpadding; ResponsiveHorizontalPadding { width: 300; Item { width: 10; height: 10 } } }
    Component {
        id: spaces
        Row {
            HSpace { space: 12 }
            VSpace { space: 7 }
        }
    }
    Component {
        id: spacedColumn
        Column {
            Rectangle { width: 10; height: 10 }
            VSpace { space: 15 }
            Rectangle { width: 10; height: 10 }
        }
    }
    Component {
        id: spacedRow
        Row {
            Rectangle { width: 10; height: 10 }
            HSpace { space: 12 }
            Rectangle { width: 10; height: 10 }
        }
    }
    Component { id: tile; SimpleListTile { width: 200; Text { text: "Row" } } }
    Component { id: slide; SlideYAnimation { width: 100; duration: 0; Rectangle { width: 100; height: 40 } } }
    Component { id: switcher; SwitchAnimation {} }
    Component {
        id: laidOutBuilder
        // A layout gives the builder its width only when it lays out, after creation.
        RowLayout {
            id: row
            property alias builder: builder
            property int mobileBuilds: 0
            width: 1000
            ScreenSizeBuilder {
                id: builder
                Layout.fillWidth: true
                height: 10
                desktop: Component { Item { objectName: "desktop" } }
                mobile: Component { Item { objectName: "mobile"; Component.onCompleted: ++row.mobileBuilds } }
            }
        }
    }
    Component {
        id: interspersed
        Intersperse {
            width: 200
            property alias middle: middle
            Rectangle { width: 10; height: 20 }
            Rectangle { id: middle; width: 10; height: 30 }
            Rectangle { width: 10; height: 40 }
        }
    }
    Component { id: interspersedOne; Intersperse { width: 200; Rectangle { width: 10; height: 20 } } }
    Component { id: interspersedNone; Intersperse { width: 200 } }
    Component { id: noDocs; NoDocumentStatusImageView { width: 400; height: 500 } }
    Component { id: teaser; UnAuthenticatedTeaser { width: 400; height: 500 } }
    Component { id: comingSoon; ComingSoonView { width: 400; height: 500 } }
    Component { id: multiTap; MultiTapHandler { taps: 10; Rectangle { width: 100; height: 100 } } }
    Component { id: spy; SignalSpy {} }

    TestCase {
        name: "DisplayAndLayout"
        when: windowShown

        function texts(item, out) {
            if ((item instanceof Text || item instanceof TextEdit) && item.visible)
                out.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                texts(item.children[i], out)
            return out
        }

        function test_badge() {
            const b = createTemporaryObject(badge, page)
            compare(b.radius, b.height / 2)
            verify(b.width > 20)
            const fixed = createTemporaryObject(badge, page, { fixedWidth: 150 })
            compare(fixed.width, 150)
        }

        function test_imageFallback_data() {
            return [
                { tag: "empty", url: "", fallback: true },
                { tag: "broken", url: "file:///nonexistent/x.png", fallback: true },
                // Addresses come from the back end: never the application's files or resources.
                { tag: "resource", url: "qrc:/assets/images/no_docx.png", fallback: true },
                { tag: "script", url: "javascript:alert(1)", fallback: true },
            ]
        }

        function test_imageFallback(data) {
            const i = createTemporaryObject(image, page, { url: data.url })
            tryCompare(i, "showsFallback", data.fallback)
            compare(i.children[1].visible, data.fallback)
        }

        function test_imageCacheKeyIgnoresTheQuery() {
            const a = createTemporaryObject(image, page, { url: "http://127.0.0.1:9/p.png?sig=1" })
            const b = createTemporaryObject(image, page, { url: "http://127.0.0.1:9/p.png?sig=2" })
            tryCompare(a, "showsFallback", true)
            compare(a.cacheKey, b.cacheKey)
        }

        function test_logoIs100High() {
            const l = createTemporaryObject(logo, page)
            compare(l.height, 100)
            verify(l.valid)
            verify(l.width > 100)
        }

        function test_selectableTextIsReadOnlyPlainText() {
            const t = createTemporaryObject(selectable, page, { plainText: "<b>not bold</b>" })
            verify(t.readOnly)
            compare(t.textFormat, TextEdit.PlainText)
            compare(t.text, "<b>not bold</b>")
        }

        function test_ellipsisCutsInsideAWord() {
            const t = createTemporaryObject(ellipsis, page, { plainText: "Supercalifragilisticexpialidocious" })
            verify(t.truncated)
            // Elided mid-word: some of the word is kept, which a word-only cut would drop.
            verify(t.contentWidth > 20)
        }

        function test_avatarInitials_data() {
            return [
                { tag: "both", first: "Ann", last: "Lee", initials: "AL" },
                { tag: "no last", first: "Ann", last: "", initials: "An" },
                { tag: "short", first: "A", last: "", initials: "A" },
                { tag: "no first", first: "", last: "Lee", initials: "L" },
            ]
        }

        function test_avatarInitials(data) {
            const a = createTemporaryObject(avatar, page, { firstName: data.first, lastName: data.last, avatarRadius: 20 })
            compare(a.initials, data.initials)
            compare(a.width, 40)
        }

        function test_detailsTextSectionJoinsOnce() {
            const d = createTemporaryObject(details, page, { lines: ["a", "", "", "b"] })
            compare(d.bodyText, "a\n\nb")
            verify(texts(d, []).indexOf("a\n\nb") < 0, "collapsed at first")
            mouseClick(d, 20, 10)
            verify(d.expanded)
            verify(texts(d, []).indexOf("a\n\nb") >= 0)
        }

        function test_showMoreIsDrivenByTheCaller() {
            const words = []
            for (let i = 0; i < 200; ++i)
                words.push("word")
            const s = createTemporaryObject(showMore, page, { words: words })
            const toggled = spy.createObject(page, { target: s, signalName: "toggled" })
            const body = s.children[0]
            const collapsed = body.height
            compare(shownTextItems(body, [])[0].lineCount, 6)
            verify(texts(s, []).indexOf("Show More") >= 0)
            mouseClick(s.children[1])
            compare(toggled.count, 1)
            verify(!s.expanded, "the section keeps no state")
            s.expanded = true
            tryVerify(() => body.height > collapsed)
            verify(texts(s, []).indexOf("Show Less") >= 0)
        }

        function shownTextItems(item, out) {
            if (!item.visible)
                return out
            if (item instanceof Text || item instanceof TextEdit)
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                shownTextItems(item.children[i], out)
            return out
        }

        function test_collapsedTextShowsWholeLines_data() {
            return [{ tag: "narrow", width: 200 }, { tag: "phone", width: 370 }, { tag: "wide", width: 900 }]
        }

        // Collapsed, the text shows its first lines whole, the last one ending in an
        // ellipsis, and nothing drawn past the section's edge; expanded, all of it, selectable.
        function test_collapsedTextShowsWholeLines(data) {
            const words = []
            for (let i = 0; i < 120; ++i)
                words.push(["Concomitant", "use", "of", "warfarin", "may", "increase", "bleeding", "risk."][i % 8])
            const s = createTemporaryObject(showMore, page, { words: words, collapsedLines: 3, width: data.width })
            const body = s.children[0]
            waitForRendering(s)
            const shown = shownTextItems(body, [])
            compare(shown.length, 1)
            const text = shown[0]
            verify(text.y + text.contentHeight <= body.height + 0.5, "no line runs past the edge")
            compare(text.lineCount, 3)
            verify(text.truncated, "the cut is marked")
            verify(!body.clip)

            s.expanded = true
            tryVerify(() => shownTextItems(body, [])[0] instanceof TextEdit)
            const whole = shownTextItems(body, [])[0]
            verify(whole.lineCount > 3)
            verify(whole.selectByMouse)
            verify(whole.contentHeight <= body.height + 0.5)
        }

        function test_tabsSection() {
            const t = createTemporaryObject(tabs, page, { selectedItem: "b", brightness: "light" })
            const selected = spy.createObject(page, { target: t, signalName: "itemSelected" })
            compare(t.height, 30)
            compare(t.leftMargin, 30)
            waitForRendering(t)
            const chips = Array.prototype.filter.call(t.contentItem.children, c => c.hasOwnProperty("isSelected"))
            compare(chips.length, 3)
            const b = chips.find(c => c.modelData === "b")
            compare(b.color, Qt.color("#274F8D"))
            compare(chips.find(c => c.modelData === "a").color, Qt.color("transparent"))
            mouseClick(b)
            compare(selected.count, 1)
            compare(selected.signalArguments[0][1], "b")
        }

        function test_tabsSectionWithNothingEnabled() {
            const t = createTemporaryObject(tabs, page, { enabledItems: [] })
            const selected = spy.createObject(page, { target: t, signalName: "itemSelected" })
            waitForRendering(t)
            const chips = Array.prototype.filter.call(t.contentItem.children, c => c.hasOwnProperty("isSelected"))
            for (const chip of chips) {
                tryCompare(chip, "opacity", 0.5)
                mouseClick(chip)
            }
            compare(selected.count, 0)
        }

        function test_bottomTabBar() {
            let clicked = 0
            const bar = createTemporaryObject(bottomTabs, page, {
                tabs: [
                    { name: "Departments", image: "qrc:/assets/icons/home.svg", disabled: false },
                    { name: "Drugs", image: "qrc:/assets/icons/medication_sharp.svg", disabled: false, tabClickCallback: () => clicked++ },
                ],
                currentIndex: 0
            })
            const requested = spy.createObject(page, { target: bar, signalName: "tabRequested" })
            verify(texts(bar, []).indexOf("Drugs") >= 0)
            mouseClick(bar, bar.width * 0.75, bar.height / 2)
            compare(requested.count, 1)
            compare(requested.signalArguments[0][0], 1)
            compare(clicked, 1)
        }

        function test_customTabViewKeepsHiddenTabs() {
            const v = createTemporaryObject(tabView, page)
            v.first.contentY = 300
            v.currentIndex = 1
            verify(!v.first.visible)
            v.currentIndex = 0
            compare(v.first.contentY, 300)
        }

        function test_sections() {
            verify(texts(createTemporaryObject(titled, page), []).indexOf("Gene") >= 0)
            const d = createTemporaryObject(detailsSection, page)
            compare(texts(d, []), ["T", "B"])
            const bar = createTemporaryObject(decorated, page)
            compare(bar.color, Qt.color("#F8F8F8"))
        }

        function test_screenSize_data() {
            return [
                { tag: "469 with mobile", width: 469, mobile: true, tablet: true, result: "mobile" },
                { tag: "470 with mobile", width: 470, mobile: true, tablet: true, result: "tablet" },
                { tag: "849 with tablet", width: 849, mobile: false, tablet: true, result: "tablet" },
                { tag: "850 with tablet", width: 850, mobile: false, tablet: true, result: "desktop" },
                { tag: "narrow without others", width: 300, mobile: false, tablet: false, result: "desktop" },
            ]
        }

        function test_screenSize(data) {
            const props = { width: data.width }
            if (data.mobile)
                props.mobile = mobileItem
            if (data.tablet)
                props.tablet = tabletItem
            const b = createTemporaryObject(sizeBuilder, page, props)
            compare(b.screenSize, data.result)
            compare(b.item.objectName, data.result)
        }

        function test_splitViewFollowsItsOwnWidth() {
            // The window is 1000 wide; the pane decides.
            const narrow = createTemporaryObject(split, page, { width: 469 })
            compare(narrow.listItem.objectName, "list")
            compare(narrow.detailItem, null)
            const wide = createTemporaryObject(split, page, { width: 600 })
            compare(wide.listItem.width, 300)
            compare(wide.detailItem.objectName, "detail")
        }

        function test_paddingsFollowTheWindow() {
            // A 300-wide pane in a wide window still gets the wide margins.
            compare(createTemporaryObject(padding, page).sidePadding, Responsive.horizontalPadding(page.Window.width))
            compare(createTemporaryObject(hpadding, page).sidePadding, Responsive.horizontalPadding(page.Window.width))
        }

        function test_spacesAndTile() {
            const row = createTemporaryObject(spaces, page)
            compare(row.children[0].width, 12)
            compare(row.children[1].height, 7)
            const t = createTemporaryObject(tile, page)
            const tapped = spy.createObject(page, { target: t, signalName: "tapped" })
            verify(t.height >= 20)
            mouseClick(t)
            compare(tapped.count, 1)
        }

        // A gap keeps its room between a column's or a row's items.
        function test_spacesCountInPositioners() {
            const column = createTemporaryObject(spacedColumn, page)
            compare(column.children[2].y, 25)
            const row = createTemporaryObject(spacedRow, page)
            compare(row.children[2].x, 22)
        }

        function test_slideAndSwitch() {
            const s = createTemporaryObject(slide, page, { shown: false })
            tryCompare(s, "height", 0)
            s.shown = true
            tryCompare(s, "height", 40)
            // Fast out, slow in.
            compare(s.easing.type, Easing.BezierSpline)
            compare(s.easing.bezierCurve, [0.4, 0.0, 0.2, 1.0, 1.0, 1.0])
            const w = createTemporaryObject(switcher, page, { component: mobileItem })
            compare(w.item.objectName, "mobile")
            compare(w.leavingItem, null) // the first content appears at once
            w.component = tabletItem
            compare(w.item.objectName, "tablet")
            // The old content stays while it fades out, then goes.
            compare(w.leavingItem.objectName, "mobile")
            tryCompare(w, "leavingItem", null)
            compare(w.item.objectName, "tablet")
            tryCompare(w.item, "opacity", 1)
        }

        function test_screenSizeWaitsForItsWidth() {
            const row = createTemporaryObject(laidOutBuilder, page)
            tryCompare(row.builder, "screenSize", "desktop")
            compare(row.builder.item.objectName, "desktop")
            compare(row.mobileBuilds, 0)
        }

        function test_intersperse() {
            const three = createTemporaryObject(interspersed, page)
            compare(three.dividers, 2)
            compare(three.implicitHeight, 20 + 30 + 40 + 2 * 16)
            three.middle.visible = false
            compare(three.dividers, 1)
            tryCompare(three, "implicitHeight", 20 + 40 + 16)
            const one = createTemporaryObject(interspersedOne, page)
            compare(one.dividers, 0)
            compare(one.implicitHeight, 20)
            const none = createTemporaryObject(interspersedNone, page)
            compare(none.dividers, 0)
            compare(none.implicitHeight, 0)
        }

        function test_placeholders() {
            verify(texts(createTemporaryObject(noDocs, page), []).indexOf("Documents Were Not Found") >= 0)
            const custom = createTemporaryObject(noDocs, page, { title: "Nothing", subtitle: "Come back later" })
            const shown = texts(custom, [])
            verify(shown.indexOf("Nothing") >= 0 && shown.indexOf("Come back later") >= 0)
            const t = createTemporaryObject(teaser, page)
            verify(texts(t, []).indexOf("Please Log In To See Your Info") >= 0)
            // Both scroll as the platform's lists do (this Linux: they stop at the edges).
            compare(ScrollBehaviorModified.scrollPhysics, Flickable.StopAtBounds)
            compare(t.contentItem.boundsBehavior, ScrollBehaviorModified.scrollPhysics)
            compare(custom.contentItem.boundsBehavior, ScrollBehaviorModified.scrollPhysics)
            const c = createTemporaryObject(comingSoon, page)
            verify(texts(c, []).indexOf("COMING SOON...") >= 0)
            verify(texts(c, []).indexOf("Coming soon...") >= 0)
        }

        // A zoomed picture's pan follows the platform as the lists do; the one-picture viewer
        // is a gallery, and the galleries bounce everywhere.
        function test_zoomablePictures() {
            compare(createTemporaryObject(zoomable, page).boundsBehavior, ScrollBehaviorModified.scrollPhysics)
            const pictures = []
            const collect = item => {
                if (item instanceof ZoomablePicture)
                    pictures.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            collect(createTemporaryObject(singleViewer, page))
            compare(pictures.length, 1)
            compare(pictures[0].boundsBehavior, Flickable.DragAndOvershootBounds)
        }

        function test_multiTap() {
            const m = createTemporaryObject(multiTap, page)
            const triggered = spy.createObject(page, { target: m, signalName: "triggered" })
            for (let i = 0; i < 9; ++i)
                mouseClick(m)
            compare(triggered.count, 0)
            mouseClick(m)
            compare(triggered.count, 1)
            for (let i = 0; i < 10; ++i)
                mouseClick(m)
            compare(triggered.count, 2)
        }
    }
}
