import QtQuick
import QtQuick.Controls
import Zqv

// A raised dialog button, 15 × 5 inner margin. `dialog` is the dialog that holds it.
Button {
    id: root

    property var dialog: null
    /// The label's font; the theme's button font when unset.
    property font textFont: AppTheme.elevatedButtonFont
    property color textColor: AppTheme.textOnPrimary

    leftPadding: 15
    rightPadding: 15
    topPadding: 5
    bottomPadding: 5
    leftInset: 0
    rightInset: 0
    topInset: 0
    bottomInset: 0
    implicitHeight: Math.max(36, implicitContentHeight + topPadding + bottomPadding)

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        font: root.textFont
        color: root.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    ZqvFocusRing { shown: root.visualFocus; controlRadius: AppTheme.elevatedButtonRadius }

    background: Rectangle {
        radius: AppTheme.elevatedButtonRadius
        color: root.down ? Qt.darker(AppTheme.primary, 1.15) : AppTheme.primary
        opacity: root.enabled ? 1 : 0.5
    }
}
