import QtQuick
import Zqv

// Asks before a watchlist or one of its products is deleted; "Delete" reports `confirmed`
// and closes the dialog.
ZQVDialog {
    id: root

    property string message
    /// "Delete" as a raised button (the management page) or as a text button.
    property bool raisedDelete: false

    signal confirmed()

    defaultAction: cancelButton

    Text {
        width: parent.width
        topPadding: root.raisedDelete ? 20 : 15
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }

    actions: [
        ZQVDialogCloseTextButton { id: cancelButton; objectName: "cancelButton"; label: "Cancel" },
        ZQVDialogActionButton {
            objectName: "deleteButton"
            visible: root.raisedDelete
            text: "Delete"
            onClicked: { root.confirmed(); root.close(); }
        },
        ZQVDialogCloseTextButton {
            objectName: "deleteButton"
            visible: !root.raisedDelete
            label: "Delete"
            onClicked: root.confirmed()
        }
    ]
}
