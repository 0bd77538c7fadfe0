import QtQuick
import Zqv

// A scanned product that vendors sell but the catalogue lacks: its name and picture, and a
// way to its page.
ZQVDialog {
    id: root

    /// The vendor lookup result as QML reads it: `upc` and `product`.
    property var result: ({})
    readonly property var product: result.product ?? ({})
    readonly property StackRouter router: StackRouter.router

    objectName: "externalProductFoundDialog"

    Column {
        width: parent.width
        spacing: 10

        Text {
            objectName: "externalProductName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.product.name ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.titleMedium
            color: AppTheme.textColor
        }
        ZQVImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150
            height: 150
            url: DrugInteractionFormat.mainImage(root.product.images ?? [])
        }
        Text {
            width: parent.width
            text: "Drug is not found in our database"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.textColor
        }
    }

    actions: [
        ZQVDialogActionButton {
            objectName: "seeMoreDetail"
            text: "See More Detail"
            textFont: AppTheme.bodyMedium
            onClicked: {
                const router = root.router;
                const upc = root.result.upc ?? "";
                root.close();
                if (router)
                    router.pushNamed("DrugProductExternalMobileRoute", { upc: upc });
            }
        },
        Item { implicitWidth: 10 },
        ZQVDialogCloseButton { label: Translations.translate("button.ok") }
    ]
}
