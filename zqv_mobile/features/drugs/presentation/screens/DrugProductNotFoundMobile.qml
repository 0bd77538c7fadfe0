import QtQuick
import QtQuick.Controls
import Zqv

// The page of a scanned code that neither the catalogue nor the vendors know, with an "OK"
// that goes back. A scan from here replaces this page with the next product's.
Page {
    id: page

    property string upc

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
    }

    header: DrugDetailsAppBar {}

    BarcodeScannerLoader {
        anchors.fill: parent
        navigation: ProductPages.replaceProductPage

        ResponsiveHorizontalPadding {
            anchors.centerIn: parent
            width: parent.width

            Column {
                width: parent.width
                spacing: 20
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Scanned item not found"
                    textFormat: Text.PlainText
                    font: AppTheme.titleLarge
                    color: AppTheme.textColor
                }
                Text {
                    objectName: "notFoundMessage"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    // The code is the scan's: shown as text, whatever it holds.
                    textFormat: Text.StyledText
                    text: "No such product found with the scanned barcode <b>\"" + page.escaped(page.upc) + "\"</b>"
                    font: AppTheme.bodyMedium
                    color: AppTheme.textColor
                }
                Button {
                    objectName: "notFoundOk"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "OK"
                    onClicked: if (StackRouter.router) StackRouter.router.popPage()
                }
            }
        }
    }
}
