import QtQuick
import QtQuick.Controls
import Zqv

// One product of a watchlist card: its name as a link to the product's page, with a line
// under it unless it is the card's last product. A product of a catalogue drug opens the
// drug's details on its product tab, for the screen's patient; any other opens the page of a
// product known only at vendors.
Item {
    id: root

    required property var item
    /// The row that stands for a further page: the card shows only its first page.
    required property bool loaderRow
    property bool underlined: true
    property int patientId: 0

    visible: !loaderRow
    implicitHeight: loaderRow ? 0 : 10 + button.implicitHeight + (underlined ? 1 : 0)

    function open() {
        const router = StackRouter.router;
        if (!router)
            return;
        if (item.drugId === undefined || item.drugId === null) {
            router.pushNamed("DrugProductExternalMobileRoute", { upc: item.upc });
        } else {
            router.pushNamed("DrugDetailsRoute", { drugId: item.drugId, pateintId: patientId },
                             [{ name: "DrugProductDetailsMobileRoute",
                                fields: { drugId: item.drugId, upc: item.upc, patientId: patientId } }]);
        }
    }

    AbstractButton {
        id: button
        objectName: "watchlistItemButton"
        y: 10
        width: parent.width
        padding: 6
        text: root.item ? root.item.name : ""
        contentItem: Text {
            text: button.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.labelLarge
            color: AppTheme.primary
            horizontalAlignment: Text.AlignLeft
        }
        background: Rectangle { radius: 4; color: button.down ? "#141E65BA" : "transparent" }
        ZqvFocusRing { shown: button.visualFocus; controlRadius: 4 }
        onClicked: root.open()
    }

    Rectangle {
        visible: root.underlined
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: "#33707070"
    }
}
