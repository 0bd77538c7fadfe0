pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zqv

// The bottom tabs of a tabbed screen: equal cells with an icon over a bold label, blue for
// the current tab. `tabs` holds models of name, image, disabled and tabClickCallback.
Rectangle {
    id: root

    property var tabs: []
    property int currentIndex: 0

    signal tabRequested(int index)

    implicitWidth: 400
    implicitHeight: cells.implicitHeight + 30 + 1
    color: "#FFFFFF"

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 1
        color: "#E5E7EB"
    }

    RowLayout {
        id: cells
        anchors { fill: parent; leftMargin: 30; rightMargin: 30; topMargin: 16; bottomMargin: 15 }
        spacing: 0

        Repeater {
            model: root.tabs
            Item {
                id: cell
                required property var modelData
                required property int index
                readonly property color tint: index === root.currentIndex ? AppColors.link : AppColors.inactive

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: column.implicitHeight
                opacity: modelData.disabled ? 0.5 : 1

                Column {
                    id: column
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 2
                    ZqvIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 17.497
                        height: 20
                        source: cell.modelData.image
                        color: cell.tint
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: cell.modelData.name
                        textFormat: Text.PlainText
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        color: cell.tint
                    }
                }

                ZqvInk {
                    anchors.fill: parent
                    enabled: !cell.modelData.disabled
                    focusable: true
                    onClicked: {
                        root.tabRequested(cell.index)
                        if (typeof cell.modelData.tabClickCallback === "function")
                            cell.modelData.tabClickCallback()
                    }
                }
            }
        }
    }
}
