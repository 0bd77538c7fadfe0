import QtQuick
import QtQuick.Controls
import Zqv

// A flat text button of the account forms.
Button {
    id: root

    property font labelFont: AppTheme.labelLarge

    flat: true
    leftInset: 0
    rightInset: 0
    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        font: root.labelFont
        color: AppTheme.primary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    ZqvFocusRing { shown: root.visualFocus; controlRadius: 4 }

    background: Rectangle {
        radius: 4
        color: root.down ? Qt.rgba(0.12, 0.4, 0.73, 0.12) : "transparent"
    }
}
