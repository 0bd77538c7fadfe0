import QtQuick
import Zqv

// Offers a scanned product to the edited watchlist: "No" or "Yes", or "OK" alone when the
// watchlist holds it already. `confirmed` gets the dialog, which the caller closes.
ZQVDialog {
    id: root

    property var product: ({ vendorProduct: { name: "", images: [] } })
    property bool onList: false
    readonly property var images: product.vendorProduct.images ?? []
    readonly property string mainImage: images.length > 0 ? (images[0].url ?? "") : ""

    signal confirmed(var dialog)

    Column {
        width: parent.width
        topPadding: 15
        spacing: 10
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.product.vendorProduct.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.titleMedium
            color: AppTheme.textColor
        }
        ZQVImage {
            visible: root.mainImage !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 120
            url: root.mainImage
        }
        Text {
            objectName: "scanOfferText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.onList ? "This product already exists on your watchlist."
                              : "Do you want to add this product to watchlist?"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.textColor
        }
    }

    actions: [
        ZQVDialogCloseButton { objectName: "noButton"; visible: !root.onList; label: "No" },
        Item { implicitWidth: 10 },
        ZQVDialogActionButton {
            objectName: "yesButton"
            text: root.onList ? "OK" : "Yes"
            onClicked: root.confirmed(root)
        }
    ]
}
