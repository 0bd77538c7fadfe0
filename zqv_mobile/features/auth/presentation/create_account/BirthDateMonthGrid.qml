import QtQuick
import QtQuick.Controls
import Zqv

// One month of the birth-date picker: days outside [firstKey, lastKey] are greyed and cannot
// be chosen, the chosen one is filled. Keys are year * 10000 + month * 100 + day (month 1 to
// 12). A tap on a day says `dayChosen` with its numbers.
//
// No "ComponentBehavior: Bound" here: MonthGrid sets context properties on its delegates,
// which a bound component refuses with a warning per day. The days find the grid through
// their parents instead.
MonthGrid {
    id: grid

    property int firstKey: 0
    property int lastKey: 0
    property int chosenKey: 0

    signal dayChosen(int year, int month, int day)

    delegate: Item {
        id: cell

        required property int day
        required property int month
        required property int year
        required property bool today

        /// The grid above this day.
        readonly property var owner: {
            let up = cell.parent;
            while (up && up.chosenKey === undefined)
                up = up.parent;
            return up;
        }
        readonly property int dayKey: year * 10000 + (month + 1) * 100 + day
        readonly property bool inMonth: !!owner && month === owner.month
        readonly property bool available: inMonth && dayKey >= owner.firstKey && dayKey <= owner.lastKey
        readonly property bool chosen: inMonth && dayKey === owner.chosenKey

        objectName: inMonth ? "pickerDay" + day : ""
        implicitWidth: 36
        implicitHeight: 36
        enabled: available
        // Days of the months around keep their cells (the grid would close up over hidden
        // ones and move every day out of its weekday's column); they are only not drawn.
        opacity: inMonth ? 1 : 0

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height)
            height: width
            radius: width / 2
            color: cell.chosen ? AppTheme.primary : "transparent"
            border.width: cell.today && !cell.chosen ? 1 : 0
            border.color: AppTheme.primary
        }
        Text {
            anchors.centerIn: parent
            text: cell.day
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: cell.chosen ? AppTheme.textOnPrimary : AppTheme.textColor
            opacity: cell.available ? 1 : 0.3
        }
        MouseArea {
            anchors.fill: parent
            onClicked: cell.owner.dayChosen(cell.year, cell.month + 1, cell.day)
        }
    }
}
