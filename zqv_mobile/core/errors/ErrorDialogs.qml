import QtQuick
import Zqv

// The application-wide error dialog, one per failure shown. While a dialog shows a text, the
// same failure opens no second one: a burst of requests that fail alike (an expired session,
// a server error) shows one dialog, and once it is closed the next failure opens one again.
Item {
    id: root

    /// The texts of the dialogs open now.
    property var openTexts: ({})

    /// Opens the dialog for `text`; null when one with that text is open already.
    function show(text: string): ZQVDialog {
        if (root.openTexts[text] === true)
            return null
        const dialog = errorDialog.createObject(root, { message: text }) as ZQVDialog
        root.openTexts[text] = true
        dialog.closed.connect(() => { delete root.openTexts[text] })
        dialog.show()
        return dialog
    }

    Component {
        id: errorDialog

        ZQVDialog {
            id: dialog

            property string message

            onClosed: destroy()

            Text {
                width: parent.width
                text: dialog.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.textColor
            }

            actions: [
                ZQVDialogCloseButton { label: Translations.translate("button.ok") }
            ]
        }
    }
}
