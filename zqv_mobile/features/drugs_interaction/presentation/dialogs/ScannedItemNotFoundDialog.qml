import QtQuick
import Zqv

// Says that a scanned barcode `code` is not known.
ZQVDialog {
    id: root

    property string code

    objectName: "scannedItemNotFoundDialog"
    title: "Scanned item not found"

    Text {
        width: parent.width
        topPadding: 10
        text: "No such product found with the scanned barcode " + root.code + "."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }

    actions: [
        ZQVDialogCloseButton { label: "OK" }
    ]
}
