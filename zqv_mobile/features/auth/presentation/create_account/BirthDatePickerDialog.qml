pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zqv

// A calendar of one month with month and year navigation, from `firstDate` to `lastDate`;
// a day is chosen with a tap and confirmed with "OK". Dates travel as year, month (1 to 12)
// and day numbers, never as JS dates, so no time zone can move them.
ZQVDialog {
    id: root

    property int firstYear: 1900
    property int firstMonth: 1
    property int firstDay: 1
    property int lastYear: 2000
    property int lastMonth: 1
    property int lastDay: 1

    /// Where the calendar opens and what is chosen at first (moved into the range).
    property int initialYear: lastYear
    property int initialMonth: lastMonth
    property int initialDay: lastDay

    /// The chosen day.
    property int year: 0
    property int month: 0
    property int day: 0

    /// The month shown (month 1 to 12); set from the initial date when complete.
    property int shownYear: lastYear
    property int shownMonth: lastMonth

    readonly property bool canGoBack: shownYear * 12 + shownMonth > firstYear * 12 + firstMonth
    readonly property bool canGoForward: shownYear * 12 + shownMonth < lastYear * 12 + lastMonth
    readonly property var years: {
        const list = [];
        for (let y = lastYear; y >= firstYear; --y)
            list.push(y);
        return list;
    }
    readonly property var englishLocale: Qt.locale("en_US")
    readonly property var monthNames: {
        const names = [];
        for (let m = 0; m < 12; ++m)
            names.push(englishLocale.standaloneMonthName(m, Locale.LongFormat));
        return names;
    }

    signal picked(int year, int month, int day)

    component MonthStepButton: ToolButton {
        id: stepButton

        property bool backwards: false

        implicitWidth: 36
        implicitHeight: 36
        padding: 0
        contentItem: Item {
            ZqvIcon {
                anchors.centerIn: parent
                width: 24
                height: 24
                rotation: stepButton.backwards ? 180 : 0
                name: "chevron_right"
                color: AppTheme.textColor
                opacity: stepButton.enabled ? 1 : 0.3
            }
        }
    }

    function key(y: int, m: int, d: int): int {
        return y * 10000 + m * 100 + d;
    }
    function selectable(y: int, m: int, d: int): bool {
        const k = key(y, m, d);
        return k >= key(firstYear, firstMonth, firstDay) && k <= key(lastYear, lastMonth, lastDay);
    }
    function show(y: int, m: int) {
        // Kept inside the range's months.
        let index = Math.max(firstYear * 12 + firstMonth, Math.min(lastYear * 12 + lastMonth, y * 12 + m));
        shownYear = Math.floor((index - 1) / 12);
        shownMonth = index - shownYear * 12;
    }
    function step(months: int) {
        show(shownYear, shownMonth + months);
    }
    function choose(y: int, m: int, d: int) {
        if (!selectable(y, m, d))
            return;
        year = y;
        month = m;
        day = d;
    }

    title: "Birth Date"
    width: Math.min(360, parent ? parent.width - 40 : 360)

    Component.onCompleted: {
        let k = key(initialYear, initialMonth, initialDay);
        if (initialMonth < 1 || initialMonth > 12 || initialDay < 1 || initialDay > 31)
            k = key(lastYear, lastMonth, lastDay);
        k = Math.max(key(firstYear, firstMonth, firstDay), Math.min(key(lastYear, lastMonth, lastDay), k));
        year = Math.floor(k / 10000);
        month = Math.floor(k / 100) % 100;
        day = k % 100;
        show(year, month);
    }

    Row {
        width: parent.width
        height: monthBox.implicitHeight
        spacing: 4

        MonthStepButton {
            id: backButton
            objectName: "previousMonthButton"
            anchors.verticalCenter: parent.verticalCenter
            backwards: true
            enabled: root.canGoBack
            onClicked: root.step(-1)
        }
        ComboBox {
            id: monthBox
            objectName: "monthBox"
            width: (parent.width - backButton.width * 2 - parent.spacing * 3) * 0.58
            font: AppTheme.bodyMedium
            model: root.monthNames
            currentIndex: root.shownMonth - 1
            onActivated: index => root.show(root.shownYear, index + 1)
        }
        ComboBox {
            id: yearBox
            objectName: "yearBox"
            width: (parent.width - backButton.width * 2 - parent.spacing * 3) * 0.42
            font: AppTheme.bodyMedium
            model: root.years
            currentIndex: root.lastYear - root.shownYear
            onActivated: index => root.show(root.years[index], root.shownMonth)
        }
        MonthStepButton {
            objectName: "nextMonthButton"
            anchors.verticalCenter: parent.verticalCenter
            enabled: root.canGoForward
            onClicked: root.step(1)
        }
    }

    DayOfWeekRow {
        width: parent.width
        // Qt 6.4's type files give Qt Quick Controls' locale property no type.
        locale: root.englishLocale // qmllint disable type
        font: AppTheme.bodySmall
        delegate: Text {
            required property string shortName
            text: shortName
            textFormat: Text.PlainText
            font: AppTheme.bodySmall
            color: AppTheme.hintColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    BirthDateMonthGrid {
        objectName: "monthGrid"
        width: parent.width
        height: width * 0.8
        // Qt 6.4's type files give Qt Quick Controls' locale property no type.
        locale: root.englishLocale // qmllint disable type
        year: root.shownYear
        month: root.shownMonth - 1
        font: AppTheme.bodyMedium
        firstKey: root.key(root.firstYear, root.firstMonth, root.firstDay)
        lastKey: root.key(root.lastYear, root.lastMonth, root.lastDay)
        chosenKey: root.key(root.year, root.month, root.day)
        onDayChosen: (year, month, day) => root.choose(year, month, day)
    }

    actions: [
        ZQVDialogCloseTextButton {
            objectName: "pickerCancelButton"
            label: "Cancel"
        },
        ZQVDialogActionButton {
            objectName: "pickerOkButton"
            text: Translations.translate("button.ok")
            onClicked: {
                root.picked(root.year, root.month, root.day)
                root.close()
            }
        }
    ]
}
