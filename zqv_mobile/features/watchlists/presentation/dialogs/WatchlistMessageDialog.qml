import QtQuick
import Zqv

// A message of the watchlist pages with one raised button that closes it.
ZQVDialog {
    id: root

    property string message
    property string buttonText: "OK"

    Text {
        width: parent.width
        topPadding: 15
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }

    actions: [
        ZQVDialogCloseButton { objectName: "messageOkButton"; label: root.buttonText }
    ]
}
