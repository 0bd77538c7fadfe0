import QtQuick
import Zqv

// The top of a drug's product list (DrugProductList, the view it heads): the title row, the
// vendor tabs and, in place of the rows, a loader, the text "Products not found" or the
// shop searches of the tab "Other".
Column {
    id: header

    readonly property DrugProductList list: ListView.view as DrugProductList

    width: header.list ? header.list.width : 0
    spacing: 0

    Item {
        width: parent.width
        height: Math.max(titleText.implicitHeight, closeButton.height) + 30
        Text {
            id: titleText
            anchors.left: parent.left
            anchors.leftMargin: Responsive.horizontalPadding(header.Window.width)
            anchors.right: closeButton.left
            anchors.verticalCenter: parent.verticalCenter
            text: Translations.translate("drugs.products.list_title")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.titleLarge
            color: AppTheme.textColor
        }
        ZQVCloseButton {
            id: closeButton
            visible: header.Window.width >= 470
            width: visible ? 32 : 0
            anchors.right: parent.right
            anchors.rightMargin: Responsive.horizontalPadding(header.Window.width)
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    DrugVendorsSelect { width: header.width }

    VSpace { space: 10 }

    CenteredLoader {
        width: header.width
        height: 120
        visible: header.list.shopTab ? !header.list.drugLoaded : header.list.listCase !== "loaded"
    }

    Text {
        width: header.width
        height: 80
        visible: header.list.listShown && header.list.listBloc.dataCount === 0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: "Products not found"
        textFormat: Text.PlainText
        font: AppTheme.bodyLarge
        color: AppTheme.textColor
    }

    // Made while the shop tab shows.
    Loader {
        width: header.width
        active: header.list.shopTab && header.list.drugLoaded
        // Out of the column once gone, which would otherwise keep the links' height.
        visible: active
        sourceComponent: ResponsiveHorizontalPadding {
            OtherProductDetails {
                width: parent.width
                name: header.list.drugState.drug.name // qmllint disable unqualified
            }
        }
    }
}
