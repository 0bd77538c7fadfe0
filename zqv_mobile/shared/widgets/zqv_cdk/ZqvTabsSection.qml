pragma ComponentBehavior: Bound
import QtQuick
import Zqv

// A horizontal row of chips, 30 high, 10 apart. `brightness` is "dark" (on the dark band)
// or "light". Disabled chips are half transparent and ignore taps; a tap on an enabled
// chip reports it, the selected one included. Tab reaches the enabled chips (unless
// `focusableChips` is off); Space or Enter picks the focused one. A tap never moves the focus.
// Where chips lie beyond an end of the strip, a round arrow at that end shows it and scrolls
// them in by two thirds of the strip.
ListView {
    id: root

    property var items: []
    /// function (item) → string.
    property var labelOf: item => String(item)
    property var selectedItem: undefined
    property string brightness: "dark"
    /// The enabled items; all are enabled when unset.
    property var enabledItems: undefined
    property real sidePadding: Responsive.horizontalPadding(Window.width)
    /// Off where the chips must leave the focus where it is (under a focused field).
    property bool focusableChips: true

    signal itemSelected(Item chip, var item)

    function labelFor(item): string {
        const label = labelOf
        return String(label(item))
    }

    readonly property real firstX: originX - leftMargin
    readonly property real lastX: Math.max(firstX, originX + contentWidth + rightMargin - width)

    function scrollBy(dx: real) {
        contentX = Math.max(firstX, Math.min(lastX, contentX + dx))
    }

    function isEnabled(item): bool {
        if (enabledItems === undefined || enabledItems === null)
            return true
        return enabledItems.indexOf(item) >= 0
    }

    implicitHeight: 30
    implicitWidth: contentWidth + leftMargin + rightMargin
    height: 30
    orientation: ListView.Horizontal
    spacing: 10
    leftMargin: sidePadding
    rightMargin: sidePadding
    clip: true
    boundsBehavior: ScrollBehaviorModified.scrollPhysics
    model: items

    delegate: Rectangle {
        id: chip
        required property var modelData
        required property int index
        // The item itself: `modelData` is a copy of an object item, which no comparison
        // with `selectedItem` or `enabledItems` would ever match.
        readonly property var item: root.items[index]
        readonly property bool isSelected: item === root.selectedItem
        readonly property bool isEnabled: root.isEnabled(item)
        readonly property bool dark: root.brightness === "dark"

        height: 30
        width: label.implicitWidth + 20
        radius: 50
        color: isSelected ? (dark ? "#F8F8F8" : "#274F8D") : (dark ? "#274F8D" : "transparent")
        border.width: dark ? 0 : 1
        border.color: "#274F8D"
        opacity: isEnabled ? 1 : 0.5
        Behavior on opacity { NumberAnimation { duration: 300 } }

        Text {
            id: label
            anchors.centerIn: parent
            text: root.labelFor(chip.modelData)
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: chip.isSelected ? (chip.dark ? "#274F8D" : "#FFFFFF") : (chip.dark ? "#FFFFFF" : "#274F8D")
        }

        ZqvInk {
            anchors.fill: parent
            radius: 50
            enabled: chip.isEnabled
            inkColor: chip.dark ? "#33FFFFFF" : "#22274F8D"
            focusable: root.focusableChips
            focusRingColor: chip.dark ? "#FFFFFF" : AppTheme.primaryContainer
            onActiveFocusChanged: if (activeFocus) root.positionViewAtIndex(chip.index, ListView.Contain)
            onClicked: root.itemSelected(chip, chip.item)
        }
    }

    // Over the strip's ends, not in its content (a flickable's children scroll with it).
    component EdgeArrow: Rectangle {
        id: arrow
        /// The strip (this file's root) the arrow scrolls.
        required property var strip
        property bool forward: true
        readonly property bool dark: strip.brightness === "dark"

        Component.onCompleted: parent = strip
        x: forward ? strip.width - width : 0
        width: 30
        height: 30
        radius: 15
        color: dark ? "#274F8D" : "#FFFFFF"
        border.width: 1
        border.color: dark ? "#F8F8F8" : "#274F8D"
        z: 1

        ZqvIcon {
            anchors.centerIn: parent
            width: 20
            height: 20
            name: "chevron_right"
            rotation: arrow.forward ? 0 : 180
            color: arrow.dark ? "#FFFFFF" : "#274F8D"
        }
        ZqvInk {
            anchors.fill: parent
            radius: 15
            onClicked: arrow.strip.scrollBy((arrow.forward ? 2 : -2) * arrow.strip.width / 3)
        }
    }

    EdgeArrow {
        objectName: "chipsBack"
        strip: root
        forward: false
        visible: root.contentX > root.firstX + 1
    }
    EdgeArrow {
        objectName: "chipsForward"
        strip: root
        visible: root.contentX < root.lastX - 1
    }
}
