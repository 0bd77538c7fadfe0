import QtQuick
import Zqv

// A form's message with one "OK" button that closes it; `accepted` tells that the button
// (not a tap beside the dialog) closed it.
ZQVDialog {
    id: root

    property string message
    signal accepted()

    Text {
        objectName: "formMessage"
        width: parent.width
        topPadding: 10
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textOnSurface
    }

    actions: [
        ZQVDialogActionButton {
            objectName: "okButton"
            text: Translations.translate("button.ok")
            onClicked: {
                root.accepted()
                root.close()
            }
        }
    ]
}
