pragma ComponentBehavior: Bound
import QtQuick
import Zqv

// A drug's products: the title row, the vendor tabs (DrugProductListHeader), then the rows
// of the picked vendor (25 at a time), or the shop searches for the drug's name on the tab
// "Other". The rows are made as they scroll into view; the next page is asked for when the
// end of the loaded rows comes into view.
ListView {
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
    // It scrolls however short its content is.
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: ScrollBehaviorModified.scrollPhysics
    // Up and Down do not move through the rows; Tab does.
    keyNavigationEnabled: false
    model: listShown ? listBloc.items : null

    // Qt 6.4 makes no header of a component declared in a file of bound components: it is
    // made from its own file.
    header: Qt.createComponent("DrugProductListHeader.qml")

    delegate: PaginatedListRow {
        bloc: root.listBloc
        itemBuilder: productRow
        loaderHeight: 60
    }

    Component {
        id: productRow

        Item {
            id: row

            required property var item
            required property int index

            objectName: "productRow"
            height: 100

            Row {
                x: Responsive.horizontalPadding(root.Window.width)
                width: parent.width - 2 * x
                anchors.verticalCenter: parent.verticalCenter
                spacing: 15
                ZQVImage {
                    width: 80
                    height: 80
                    url: row.item.vendorProduct.images.length > 0 ? row.item.vendorProduct.images[0].url : ""
                }
                Text {
                    width: parent.width - 95
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.item.vendorProduct.name + " " + row.item.upc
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
                visible: row.index < root.listBloc.dataCount - 1
            }
            ZqvInk {
                anchors.fill: parent
                focusable: true
                // The list follows the keyboard, so that Tab reaches every row.
                onActiveFocusChanged: if (activeFocus) root.positionViewAtIndex(row.index, ListView.Contain)
                onClicked: root.openProduct(row.item.upc)
            }
        }
    }
}
