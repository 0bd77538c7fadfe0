import QtQuick
import Zqv

// Asks before unsaved changes are dropped. "Discard" hands the dialog to `discarded`; the
// caller closes it and leaves.
ZQVDialog {
    id: root

    signal discarded(var dialog)

    defaultAction: cancelButton

    Text {
        width: parent.width
        topPadding: 10
        text: "Are you sure you want to discard changes?"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }

    actions: [
        ZQVDialogCloseTextButton { id: cancelButton; objectName: "cancelButton"; label: "Cancel" },
        ZQVDialogActionButton {
            objectName: "discardButton"
            text: "Discard"
            textFont: AppTheme.bodyMedium
            textColor: "#FFFFFF"
            onClicked: root.discarded(root)
        }
    ]
}
