import QtQuick
import QtQuick.Layouts
import Zqv

// One scan: the product's picture, its name (or "Product not found") with the code, and the
// local scan time. A tap opens the product's page again.
Item {
    id: tile

    required property var item
    required property int index
    property int imageSize: 80
    property BlocBase authBloc: BlocProvider.of("AuthBloc")

    function open() {
        const route = ScanHistoryRows.route(tile.item, tile.authBloc ? tile.authBloc.state : ({}));
        ProductPages.pushProductPage(tile, route);
    }

    objectName: "scanHistoryRow"
    implicitHeight: padding.implicitHeight

    ResponsiveHorizontalPadding {
        id: padding
        width: parent.width

        SimpleListTile {
            width: parent.width
            onTapped: tile.open()

            RowLayout {
                width: parent.width
                spacing: 20

                ZQVImage {
                    Layout.preferredWidth: tile.imageSize
                    Layout.preferredHeight: tile.imageSize
                    Layout.alignment: Qt.AlignTop
                    url: tile.item.imageUrl ?? ""
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    Text {
                        Layout.fillWidth: true
                        text: (tile.item.name ?? "Product not found") + " - \"" + tile.item.upc + "\""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.bodyLarge
                        color: AppTheme.textColor
                    }
                    Text {
                        Layout.alignment: Qt.AlignRight
                        text: ScanHistoryRows.scanTime(tile.item)
                        textFormat: Text.PlainText
                        font.family: AppTheme.bodyMedium.family
                        font.pixelSize: AppTheme.bodyMedium.pixelSize
                        font.italic: true
                        color: AppTheme.textColor
                    }
                }
            }
        }
    }
}
