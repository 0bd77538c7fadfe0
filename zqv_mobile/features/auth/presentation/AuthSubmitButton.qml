import QtQuick
import QtQuick.Controls
import Zqv

// The full-width raised button of an account form: its label, or a small spinner while
// the form is being sent. Always enabled.
Button {
    id: root

    property string label
    property bool loading: false

    implicitHeight: 52
    leftInset: 0
    rightInset: 0
    topInset: 0
    bottomInset: 0
    text: label

    contentItem: Item {
        implicitHeight: 20
        Text {
            anchors.centerIn: parent
            visible: !root.loading
            text: root.label
            textFormat: Text.PlainText
            font: AppTheme.elevatedButtonFont
            color: AppTheme.textOnPrimary
        }
        // White, so that it shows on the primary colour.
        ButtonLoading {
            anchors.centerIn: parent
            visible: root.loading
        }
    }
    ZqvFocusRing { shown: root.visualFocus; controlRadius: AppTheme.elevatedButtonRadius }

    background: Rectangle {
        radius: AppTheme.elevatedButtonRadius
        color: root.down ? Qt.darker(AppTheme.primary, 1.15) : AppTheme.primary
    }
}
