pragma ComponentBehavior: Bound
import QtQuick
import Zqv

// A drug's products: the title row, the vendor tabs, then the rows of the picked vendor
// (25 at a time), or the shop searches for the drug's name on the tab "Other".
Flickable {
    id: root

    property int drugId: 0
    readonly property DrugProductListBloc listBloc: BlocProvider.of("DrugProductListBloc") as DrugProductListBloc
    readonly property DrugVendorsBloc vendorsBloc: BlocProvider.of("DrugVendorsBloc") as DrugVendorsBloc
    readonly property BlocBase drugBloc: BlocProvider.of("DrugDetailsBloc")
    readonly property var drugState: drugBloc ? drugBloc.state : undefined
    readonly property bool drugLoaded: !!drugState && drugState["case"] === "loaded"
    readonly property bool shopTab: !!vendorsBloc && ProductScreens.isShopTab(vendorsBloc.state.selectedVendor)
    readonly property string listCase: listBloc ? listBloc.stateCase : "initial"
    readonly property bool listShown: !shopTab && listCase === "loaded"

    // The patient the drug was opened for: the argument of the drug details page that
    // hosts this list's router, when it has one.
    function patientId() {
        const host = StackRouter.router ? StackRouter.router.host : null;
        const fields = host ? host.properties : ({});
        return fields["pateintId"];
    }

    function openProduct(upc) {
        const fields = { "drugId": root.drugId, "upc": upc };
        const patient = patientId();
        if (patient !== undefined && patient !== null)
            fields.patientId = patient;
        StackRouter.router.pushNamed("DrugProductDetailsMobileRoute", fields);
    }

    objectName: "productList"
    clip: true
    contentWidth: width
    contentHeight: Math.max(column.implicitHeight, height + 1)
    boundsBehavior: ScrollBehaviorModified.scrollPhysics

    Column {
        id: column
        width: root.width
        spacing: 0

        Item {
            width: column.width
            height: Math.max(titleText.implicitHeight, closeButton.height) + 30
            Text {
                id: titleText
                anchors.left: parent.left
                anchors.leftMargin: Responsive.horizontalPadding(root.Window.width)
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
                visible: root.Window.width >= 470
                width: visible ? 32 : 0
                anchors.right: parent.right
                anchors.rightMargin: Responsive.horizontalPadding(root.Window.width)
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        DrugVendorsSelect { width: column.width }

        VSpace { space: 10 }

        CenteredLoader {
            width: column.width
            height: 120
            visible: root.shopTab ? !root.drugLoaded : root.listCase !== "loaded"
        }

        Text {
            width: column.width
            height: 80
            visible: root.listShown && root.listBloc.dataCount === 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "Products not found"
            textFormat: Text.PlainText
            font: AppTheme.bodyLarge
            color: AppTheme.textColor
        }

        ResponsiveHorizontalPadding {
            width: column.width
            visible: root.shopTab && root.drugLoaded
            OtherProductDetails {
                width: parent.width
                name: root.drugLoaded ? root.drugState.drug.name : ""
            }
        }

        Column {
            objectName: "productRows"
            width: column.width
            visible: root.listShown
            Repeater {
                model: root.listBloc ? root.listBloc.items : null
                delegate: Item {
                    id: row
                    required property var item
                    required property int index
                    required property bool loaderRow

                    width: column.width
                    height: loaderRow ? 60 : 100

                    // Built, the last row asks for the next page.
                    Component.onCompleted: if (loaderRow) Qt.callLater(() => root.listBloc.send("nextRequested", {})) // qmllint disable type

                    CenteredLoader {
                        anchors.fill: parent
                        visible: row.loaderRow
                    }
                    Row {
                        visible: !row.loaderRow
                        x: Responsive.horizontalPadding(root.Window.width)
                        width: parent.width - 2 * x
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 15
                        ZQVImage {
                            width: 80
                            height: 80
                            url: !row.loaderRow && row.item.vendorProduct.images.length > 0 ? row.item.vendorProduct.images[0].url : ""
                        }
                        Text {
                            width: parent.width - 95
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.loaderRow ? "" : row.item.vendorProduct.name + " " + row.item.upc
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.bodyMedium
                            color: AppTheme.textColor
                        }
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: "#E5E7EB"
                        visible: !row.loaderRow && row.index < root.listBloc.dataCount - 1
                    }
                    ZqvInk {
                        anchors.fill: parent
                        visible: !row.loaderRow
                        focusable: true
                        onClicked: root.openProduct(row.item.upc)
                    }
                }
            }
        }
    }
}
