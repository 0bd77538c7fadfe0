import QtQuick
import Zqv

// One drawer entry: icon, gap and translated label in white, 20 on every side; white at
// 25 % behind it while selected.
Rectangle {
    id: root

    property string icon
    property string label
    property bool selected: false

    signal tapped()

    implicitWidth: row.implicitWidth + 40
    implicitHeight: row.implicitHeight + 40
    color: selected ? Qt.rgba(1, 1, 1, 0.25) : "transparent"
    Behavior on color { ColorAnimation { duration: 200 } }

    Row {
        id: row
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        ZqvIcon {
            name: root.icon
            color: "#FFFFFF"
            width: 30
            height: 30
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Translations.translate(root.label)
            textFormat: Text.PlainText
            font: AppTheme.bodyLarge
            color: "#FFFFFF"
        }
    }

    // Reached by Tab, with a white ring on the drawer's colour.
    ZqvInk {
        objectName: "drawerTileArea"
        anchors.fill: parent
        inkColor: "#33FFFFFF"
        focusable: true
        focusRingColor: "#FFFFFF"
        onClicked: root.tapped()
    }
}
