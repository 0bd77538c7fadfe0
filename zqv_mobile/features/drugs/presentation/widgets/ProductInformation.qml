pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zqv

// The sections of a loaded product, divided by lines: name, the drug's name (inside a
// drug's details), code, picture, price, link, description, offers, and for a patient
// the own photos and note.
Column {
    id: root

    property var product
    /// The product, or an empty one while none is loaded (the block is hidden then).
    readonly property var shown: product ? product : ({ "name": "", "product": { "upc": "" }, "images": [], "prices": [], "vendors": [] })
    property bool signedOut: false
    readonly property BlocBase drugBloc: BlocProvider.of("DrugDetailsBloc")
    readonly property var drugState: drugBloc ? drugBloc.state : undefined

    component Divider: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: AppColors.hairline
    }
    component Gap: Item {
        width: 1
        height: 10
    }

    spacing: 0

    DetailsTextTitleSection {
        width: root.width
        title: Translations.translate("drugs.products.name_title")
        ZQVSelectableText { objectName: "productName"; plainText: root.shown.name }
    }
    Gap {}
    Divider {}
    Gap {}
    DetailsTextTitleSection {
        visible: root.drugBloc !== null
        height: visible ? implicitHeight : 0
        width: root.width
        title: "Drug Name"
        ZQVSelectableText {
            plainText: root.drugState && root.drugState["case"] === "loaded" ? ProductScreens.capitalized(root.drugState.drug.name) : ""
        }
    }
    Gap { visible: root.drugBloc !== null }
    Divider { visible: root.drugBloc !== null }
    Gap { visible: root.drugBloc !== null }
    DetailsTextTitleSection {
        width: root.width
        title: "Upc"
        ZQVSelectableText { objectName: "productUpc"; plainText: root.shown.product.upc }
    }
    Column {
        width: root.width
        visible: root.shown.images.length > 0
        Gap {}
        Divider {}
        Gap {}
        DetailsTextTitleSection {
            width: root.width
            title: Translations.translate("drugs.products.photo_title")
            Item {
                height: 120
                ZQVImage {
                    id: mainPicture
                    objectName: "productPicture"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 120
                    height: 120
                    url: root.shown.images.length > 0 ? root.shown.images[0].url : ""
                    ZqvInk {
                        anchors.fill: parent
                        focusable: true
                        onClicked: root.openViewer()
                    }
                }
            }
        }
    }
    Column {
        width: root.width
        visible: root.shown.price !== undefined && root.shown.price !== null
        Gap {}
        Divider {}
        Gap {}
        DetailsTextTitleSection {
            width: root.width
            title: "Price"
            ZQVSelectableText { objectName: "productPrice"; plainText: ProductScreens.priceText(root.shown.price) }
        }
    }
    Column {
        width: root.width
        visible: root.shown.url !== undefined && root.shown.url !== null
        Gap {}
        Divider {}
        Gap {}
        DetailsTextTitleSection {
            width: root.width
            title: Translations.translate("drugs.products.link_title")
            Text {
                objectName: "productLink"
                text: Translations.translate("drugs.products.view_product")
                textFormat: Text.PlainText
                font: AppTheme.bodyMedium
                color: AppColors.link
                ZqvInk {
                    anchors.fill: parent
                    focusable: true
                    onClicked: ProductScreens.openLink(root.shown.url)
                }
            }
        }
    }
    Column {
        width: root.width
        visible: !!root.shown.description && root.shown.description.trim() !== ""
        Gap {}
        Divider {}
        Gap {}
        DetailsTextSection {
            width: root.width
            title: Translations.translate("drugs.products.description_title")
            lines: root.shown.description ? [root.shown.description] : []
        }
    }
    Gap {}
    Divider {}
    Gap {}
    DetailsTextTitleSection {
        width: root.width
        title: Translations.translate("drugs.products.offers_title")
        Text {
            visible: root.shown.prices.length === 0
            text: "Not Found"
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.textColor
        }
        Column {
            objectName: "offers"
            Repeater {
                model: root.shown.prices
                delegate: Item {
                    id: offer
                    required property var modelData
                    width: root.width
                    height: 36
                    Text {
                        anchors.left: parent.left
                        anchors.right: offerPrice.left
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: offer.modelData.vendor
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.bodyMedium
                        color: AppColors.link
                    }
                    Text {
                        id: offerPrice
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: ProductScreens.priceText(offer.modelData.price)
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppColors.link
                    }
                    ZqvInk {
                        anchors.fill: parent
                        focusable: true
                        onClicked: {
                            const url = offer.modelData.url;
                            if (url !== undefined && url !== null && url !== "")
                                ProductScreens.openLink(url);
                        }
                    }
                }
            }
        }
    }
    Column {
        width: root.width
        visible: !root.signedOut
        Gap {}
        Divider {}
        Gap {}
        MyPhotosAndNotes {
            width: root.width
            upc: root.shown.product.upc
        }
    }
    VSpace { space: 20 }

    /// The picture's full-window viewer, made the first time it opens.
    property SingleImageDialog viewer: null

    function openViewer() {
        if (!viewer)
            viewer = viewerComponent.createObject(root) as SingleImageDialog;
        viewer.open();
    }

    Component {
        id: viewerComponent
        SingleImageDialog {
            url: root.shown.images.length > 0 ? root.shown.images[0].url : ""
        }
    }
}
