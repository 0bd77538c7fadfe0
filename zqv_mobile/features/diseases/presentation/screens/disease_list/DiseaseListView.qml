import QtQuick
import QtQuick.Controls
import Zqv

// The catalogue page: the drawer, the bar with the title (on windows from 470 wide) and the
// search box at its end, and the list inside the side margins.
Page {
    id: view

    header: ZQVAppBar {
        toolbarHeight: 60
        hasDrawer: true
        onMenuRequested: drawer.open()
        titleItem: Item {
            anchors.fill: parent
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: !Responsive.isMobile(view.Window.width)
                text: Translations.translate("diseases.title").toUpperCase()
                textFormat: Text.PlainText
                font: AppTheme.titleLarge
                color: "#FFFFFF"
            }
            DiseaseListSearch {
                anchors.right: parent.right
                anchors.rightMargin: 15
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - 15)
            }
        }
    }

    DiseaseList {
        id: list
        objectName: "diseaseList"
        anchors.fill: parent
        anchors.leftMargin: Responsive.horizontalPadding(view.Window.width)
        anchors.rightMargin: anchors.leftMargin
        rowBuilder: tile
    }

    // One catalogue row: a tap opens the disease as a page of its own while the list is
    // alone, else shows it in the side pane. The paged list builds it, so the lint takes
    // its reach to `list` for an unqualified one.
    Component {
        id: tile
        SimpleListTile {
            id: row

            required property var item
            required property int index

            objectName: "diseaseRow"
            onTapped: list.open(row.item.id) // qmllint disable unqualified

            Text {
                width: parent.width
                text: row.item.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyLarge
                color: AppTheme.textColor
            }
        }
    }

    ZQVDrawer {
        id: drawer
        parent: view
    }
}
