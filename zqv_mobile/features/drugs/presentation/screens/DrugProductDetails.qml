pragma ComponentBehavior: Bound
import QtQuick
import Zqv

// A product's details: the title row with the more-actions button, the vendor tabs of
// the product's vendors, then the product information, or the shop searches for its name
// on the tab "Other".
Flickable {
    id: root

    readonly property DrugProductDetailsBloc detailsBloc: BlocProvider.of("DrugProductDetailsBloc") as DrugProductDetailsBloc
    readonly property DrugVendorsBloc vendorsBloc: BlocProvider.of("DrugVendorsBloc") as DrugVendorsBloc
    readonly property BlocBase authBloc: BlocProvider.of("AuthBloc")
    readonly property var detailsState: detailsBloc ? detailsBloc.state : undefined
    readonly property string detailsCase: detailsState ? detailsState["case"] : "empty"
    readonly property var product: detailsCase === "loaded" ? detailsState.drug : undefined
    readonly property bool shopTab: !!vendorsBloc && ProductScreens.isShopTab(vendorsBloc.state.selectedVendor)

    readonly property ProductAccess access: ProductAccess { authBloc: root.authBloc }

    // The sheet's entries for the loaded product: the interaction check for a product of a
    // catalogue drug, the watchlists for a signed-in patient, and "Cancel".
    function moreActions() {
        const entries = [];
        if (product && product.product.drugId !== undefined && product.product.drugId !== null)
            entries.push({ "title": "Drugs Interaction", "action": "interaction" });
        if (access.accountPatientId !== undefined)
            entries.push({ "title": "Add To Watchlist", "action": "watchlist" });
        if (entries.length > 0)
            entries.push({ "title": "Cancel", "action": "", "red": true });
        return entries;
    }

    function runAction(action) {
        if (action === "interaction") {
            StackRouter.router.pushNamed("DdiRoute", { "drugId": root.product.product.drugId });
        } else if (action === "watchlist") {
            // Over the window: a save still running when the page goes is still announced.
            const dialog = LastingDialogs.open(root, "AddProductToWatchlistDialog", {
                "patientId": root.access.accountPatientId,
                "upc": root.product.product.upc,
                "productName": root.product.name
            });
            if (!dialog)
                console.warn("The watchlists dialog is not available");
        }
    }

    objectName: "productDetails"
    clip: true
    contentWidth: width
    contentHeight: padding.implicitHeight + 20
    boundsBehavior: ScrollBehaviorModified.scrollPhysics

    ResponsivePadding {
        id: padding
        width: root.width

        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, moreButton.height)
            Text {
                id: title
                anchors.left: parent.left
                anchors.right: moreButton.left
                anchors.verticalCenter: parent.verticalCenter
                text: Translations.translate("drugs.products.details_title")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.titleLarge
                color: AppTheme.textColor
            }
            MoreActionsButton {
                id: moreButton
                readonly property var entries: root.moreActions()
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.detailsCase === "loaded" && entries.length > 0
                width: visible ? implicitWidth : 0
                onClicked: root.openSheet(entries)
            }
        }

        VSpace { space: 10 }

        DrugVendorsSelect {
            width: parent.width
            sidePadding: 0
            enabledIds: root.product ? root.product.vendors : []
        }

        VSpace { space: 10 }

        CenteredLoader {
            width: parent.width
            height: 120
            visible: root.detailsCase === "loading" || root.detailsCase === "error"
        }
        Text {
            width: parent.width
            height: 80
            visible: root.detailsCase === "empty"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: Translations.translate("drugs.products.no_product")
            textFormat: Text.PlainText
            font: AppTheme.bodyLarge
            color: AppTheme.textColor
        }
        OtherProductDetails {
            width: parent.width
            visible: !!root.product && root.shopTab
            name: root.product ? root.product.name : ""
        }
        ProductInformation {
            width: parent.width
            visible: !!root.product && !root.shopTab
            product: root.product
            signedOut: root.access.signedOut
        }
    }

    /// The more-actions sheet, made the first time it opens.
    property ProductDetailsMoreBottomSheet sheet: null

    function openSheet(entries) {
        if (!sheet) {
            sheet = sheetComponent.createObject(root) as ProductDetailsMoreBottomSheet;
            sheet.chosen.connect(runAction);
        }
        sheet.openWith(entries);
    }

    Component {
        id: sheetComponent
        ProductDetailsMoreBottomSheet {}
    }
}
