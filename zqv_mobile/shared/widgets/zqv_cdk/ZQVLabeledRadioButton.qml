import QtQuick
import QtQuick.Controls
import Zqv

// One choice of a radio group: a compact radio, a gap, the translated label. A tap on the
// row always reports `value`; a tap on the radio only when it is not yet chosen.
Item {
    id: root

    property string label
    property var value
    property var groupValue
    property real gap: 5

    readonly property bool checked: value === groupValue

    signal picked(var value)

    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(row.implicitHeight, 32)

    ZqvInk {
        anchors.fill: parent
        onClicked: root.picked(root.value)
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.gap
        RadioButton {
            id: radio
            anchors.verticalCenter: parent.verticalCenter
            padding: 0
            topInset: 0
            bottomInset: 0
            leftInset: 0
            rightInset: 0
            checked: root.checked
            // The group's value decides; a tap must not toggle the radio by itself.
            checkable: false
            onClicked: if (!root.checked) root.picked(root.value)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Translations.translate(root.label)
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.textColor
        }
    }
}
