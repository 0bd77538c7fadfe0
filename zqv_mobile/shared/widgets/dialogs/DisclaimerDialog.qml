import QtQuick
import Zqv

// The medical disclaimer.
ZQVDialog {
    id: root

    title: Translations.translate("disclaimer_title")
    dismissible: true

    Text {
        width: parent.width
        text: Translations.translate("disclaimer")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }

    actions: [
        ZQVDialogCloseButton { label: Translations.translate("button.ok") }
    ]
}
