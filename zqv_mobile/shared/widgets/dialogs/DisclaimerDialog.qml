import QtQuick
import Zqv

// The medical disclaimer.
ZQVDialog {
    id: root

    title: TranslationLookup.text("disclaimer_title")
    dismissible: true

    Text {
        width: parent.width
        text: TranslationLookup.text("disclaimer")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }

    actions: [
        ZQVDialogCloseButton { label: TranslationLookup.text("button.ok") }
    ]
}
