pragma ComponentBehavior: Bound
import QtQuick

// Its items one under another with the toolkit's default divider (16 high, a hairline in
// its middle) between each two of them: none before the first or after the last, and none
// at all for one item or none. Only shown items count.
Item {
    id: root

    default property alias items: column.data
    /// The number of dividers drawn.
    readonly property int dividers: Math.max(0, column.visibleChildren.length - 1)

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        spacing: 16
    }

    Repeater {
        model: root.dividers
        delegate: Rectangle {
            required property int index
            // The hairline sits in the middle of the gap above the item after it.
            readonly property Item below: column.visibleChildren[index + 1] ?? null
            objectName: "divider"
            width: root.width
            height: 1
            y: below ? below.y - column.spacing / 2 - height / 2 : 0
            color: "#1F000000"
        }
    }
}
