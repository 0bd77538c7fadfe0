import QtQuick
import QtQuick.Controls
import QtTest
import Zqv

// The patient screens' parts at the window widths where their texts ran short, drawn from
// rows and records made here. The window follows the page's size.
Item {
    id: page
    width: 1200
    height: 900

    readonly property var statuses: PatientDetailsRules.analysisStatusLabels()

    ListModel { id: patientRows }
    FontMetrics { id: metrics }

    Component {
        id: patientsList
        PatientsList { width: page.width; height: page.height; rows: patientRows }
    }
    Component {
        id: tabBar
        PatientDetailsTabBar {
            width: page.width
            height: 60
            tabs: ["departments", "disease", "drugs", "documents"]
        }
    }
    Component {
        id: departmentDisease
        PatientDepartmentDiseaseView { width: page.width - 60; height: page.height }
    }

    TestCase {
        name: "PatientScreens"
        when: windowShown

        function init() {
            patientRows.clear()
        }

        function atWidth(width) {
            page.width = width
            tryCompare(page.Window.window, "width", width)
        }

        function shownNamed(item, name, out) {
            if (!item.visible)
                return out
            if (item.objectName === name)
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                shownNamed(item.children[i], name, out)
            return out
        }

        function shownTexts(item, out) {
            if (!item.visible)
                return out
            if (item instanceof Text)
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                shownTexts(item.children[i], out)
            return out
        }

        /// The width of the widest word of `label`, in its own font.
        function longestWordWidth(label) {
            metrics.font = label.font
            return Math.ceil(Math.max(...label.text.split(" ").map(word => metrics.advanceWidth(word))))
        }

        function sceneRect(item) {
            const p = item.mapToItem(null, 0, 0)
            return { top: p.y, bottom: p.y + item.height }
        }

        function test_listStatusesWrapBetweenWordsOnly_data() {
            return [{ tag: "700", width: 700 }, { tag: "900", width: 900 }, { tag: "1200", width: 1200 }]
        }

        // One row per status; each status is as wide as its longest word at least, so that
        // a line never breaks inside a word, and the column is as wide in every row.
        function test_listStatusesWrapBetweenWordsOnly(data) {
            atWidth(data.width)
            page.statuses.forEach((status, i) => patientRows.append({ item: {
                id: i + 1, firstName: "Ann", lastName: "Lee", email: "ann@example.org",
                fullName: "Lee Ann", formattedSku: "ZQV-" + i, statusString: status,
                dob: "01/02/1980", phone: "503-555-0142", genderIcon: "female"
            } }))
            const list = createTemporaryObject(patientsList, page)
            tryVerify(() => shownNamed(list, "patientStatus", []).length === page.statuses.length)
            const shown = shownNamed(list, "patientStatus", [])
            for (const status of shown) {
                const longestWord = longestWordWidth(status)
                verify(status.width >= longestWord,
                       status.text + ": " + status.width + " for a word of " + longestWord)
                verify(!status.truncated, status.text)
                compare(status.width, shown[0].width, "one column for every row")
                verify(status.contentHeight <= status.parent.height, status.text + " fits its row")
            }
        }

        function test_everyTabLabelIsReadable_data() {
            return [400, 470, 530, 700, 1200].map(width => ({ tag: String(width), width: width, fixed: false }))
                .concat([{ tag: "fixed widths, 400", width: 400, fixed: true }])
        }

        // Natural widths with the room left shared out: no label is cut, the tabs stand side
        // by side, and where they fit they fill the bar.
        function test_everyTabLabelIsReadable(data) {
            atWidth(data.width)
            const bar = createTemporaryObject(tabBar, page, data.fixed
                ? { fixedWidths: true, tabWidths: PatientDetailsRules.tabWidths(data.width) } : {})
            waitForRendering(bar)
            const tabs = ["departments", "disease", "drugs", "documents"].map(
                name => shownNamed(bar, "patientTab_" + name, [])[0])
            let right = 0
            let total = 0
            for (const tab of tabs) {
                verify(tab, "every tab is shown")
                verify(!tab.contentItem.truncated, tab.text + " at " + data.width)
                verify(tab.contentItem.implicitWidth <= tab.availableWidth, tab.text)
                const x = tab.mapToItem(bar.tabBar.contentItem.contentItem, 0, 0).x
                verify(x >= right - 0.5, tab.text + " stands beside the tab before")
                right = x + tab.width
                total += tab.width
            }
            if (!data.fixed && total <= data.width)
                verify(Math.abs(total - data.width) < 1, "the tabs fill the bar")
            // The selected tab's bold label needs no more room than the tab has.
            bar.currentIndex = 3
            verify(!tabs[3].contentItem.truncated)
        }

        function test_drillDownDividersKeepClearOfTheText_data() {
            return [{ tag: "400", width: 400 }, { tag: "700", width: 700 }, { tag: "1200", width: 1200 }]
        }

        // Between two gene records a hairline with room above and below it: it touches
        // neither record's text.
        function test_drillDownDividersKeepClearOfTheText(data) {
            atWidth(data.width)
            const record = id => ({ id: id, name: "Record " + id, gene: "MYH7",
                clinicalEvidence: "Actionable", clinicalSignificanceClassification: "likely_pathogenic",
                familyHistory: 1, medicalHistory: id % 2 })
            const view = createTemporaryObject(departmentDisease, page, { disease: {
                id: 1, name: "cardiomyopathy",
                categories: [{ name: "actionable", clinicalEvidence: "actionable", records: [record(1), record(2), record(3)] }]
            } })
            waitForRendering(view)
            const dividers = shownNamed(view, "recordDivider", [])
            compare(dividers.length, 2)
            const texts = shownTexts(view, []).filter(t => t.text !== "" && t.objectName !== "departmentCategoryTitle")
            for (const divider of dividers) {
                const line = sceneRect(divider)
                for (const text of texts) {
                    const r = sceneRect(text)
                    const gap = r.bottom <= line.top ? line.top - r.bottom : r.top - line.bottom
                    verify(gap >= 8, text.text + " lies " + gap + " from a divider")
                }
            }
        }
    }
}
