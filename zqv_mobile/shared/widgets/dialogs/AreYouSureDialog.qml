import QtQuick
import Zqv

// The confirmation before a deletion. "Delete" does not close the dialog: `confirmed`
// hands the dialog to the caller, which closes it and starts the deletion. Enter cancels,
// so that a key press alone never deletes.
ZQVDialog {
    id: root

    property string message

    signal confirmed(var dialog)

    title: "Confirmation"
    dismissible: true
    defaultAction: cancelButton

    Text {
        width: parent.width
        topPadding: 10
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }

    actions: [
        ZQVDialogCloseTextButton { id: cancelButton; objectName: "cancelButton"; label: "Cancel" },
        Item { width: 10; height: 1 },
        ZQVDialogActionButton {
            objectName: "deleteButton"
            text: "Delete"
            onClicked: root.confirmed(root)
        }
    ]
}
