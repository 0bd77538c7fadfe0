import QtQuick
import QtQuick.Layouts
import Zqv

// One product on the edit page (its drag handle stands before it): the name and a red
// clear icon that asks before the product is removed.
Item {
    id: root

    property var product: ({})
    property bool last: false

    signal removeRequested(int itemId)

    implicitHeight: Math.max(40, row.implicitHeight) + (last ? 0 : 1)

    RowLayout {
        id: row
        width: parent.width
        height: parent.height - (root.last ? 0 : 1)
        spacing: 10
        Text {
            Layout.fillWidth: true
            text: root.product.name ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.labelLarge
            color: AppTheme.textColor
        }
        ZQVIconButton {
            objectName: "removeProductButton"
            iconName: "close"
            iconColor: "red"
            onClicked: confirm.open()
        }
    }
    Rectangle {
        visible: !root.last
        anchors.bottom: parent.bottom
        x: -32
        width: parent.width + 32
        height: 1
        color: "#33707070"
    }

    WatchlistDeleteDialog {
        id: confirm
        message: "Are you sure you want to delete drug from watchlist?"
        onConfirmed: root.removeRequested(root.product.id)
    }
}
