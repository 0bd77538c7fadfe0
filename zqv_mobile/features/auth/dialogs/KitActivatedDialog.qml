import QtQuick
import Zqv

// Confirms a kit activation. It is opened over the window (see LastingDialogs.open),
// since the profile form closes at once and the dialog stays over the page below.
ZQVDialog {
    id: root

    title: "Success"

    Text {
        objectName: "kitActivatedMessage"
        width: parent.width
        topPadding: 10
        text: "Kit was successfully activated"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textOnSurface
    }

    actions: [
        ZQVDialogCloseButton {
            objectName: "kitActivatedCloseButton"
        }
    ]
}
