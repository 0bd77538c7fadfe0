import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The large scan button shown where a list has nothing to show yet. A code read goes to the
// nearest BarcodeScanningBloc; "SCAN HISTORY" opens the signed-in user's scans, and asks a
// guest to sign in instead.
Item {
    id: root

    property BlocBase scanningBloc: BlocProvider.of("BarcodeScanningBloc")
    property BlocBase authBloc: BlocProvider.of("AuthBloc")
    readonly property bool signedIn: !!authBloc && authBloc.state["case"] === "authenticated"

    function openScanning() {
        return ZQVBarcodeScanner.openScanning(scanButton, code => {
            if (root.scanningBloc)
                root.scanningBloc.send("barcodeRequested", { "barcode": code });
        });
    }

    function openScanHistory() {
        if (!root.signedIn) {
            unlockDialog.open();
            return;
        }
        const router = root.StackRouter.router;
        if (router)
            router.pushNamed("ProductScanHistoryRoute");
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        VSpace { space: 20 }
        Text {
            Layout.fillWidth: true
            text: "Click Here To Scan Drug Products"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: AppTheme.titleLarge
            color: AppTheme.textColor
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: centre.implicitHeight

            ColumnLayout {
                id: centre
                anchors.centerIn: parent
                spacing: 0

                Button {
                    id: scanButton
                    objectName: "scanPreviewButton"
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: Math.max(300, implicitContentWidth)
                    implicitHeight: Math.max(300, implicitContentHeight)
                    padding: 0
                    Accessible.name: "Scan the barcode"
                    contentItem: ColumnLayout {
                        spacing: 0
                        ZqvIcon {
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: 150
                            implicitHeight: 150
                            name: "center_focus_strong_outlined"
                            color: AppTheme.primary
                        }
                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            text: "Scan the barcode"
                            textFormat: Text.PlainText
                            font: AppTheme.titleLarge
                            color: AppTheme.textColor
                        }
                    }
                    background: Rectangle {
                        radius: 4
                        color: scanButton.down ? Qt.rgba(0.12, 0.4, 0.73, 0.12) : "transparent"
                        border.width: 1
                        border.color: AppTheme.primary
                    }
                    ZqvFocusRing { shown: scanButton.visualFocus; controlRadius: 4 }
                    onClicked: root.openScanning()
                }
                VSpace { space: 10 }
                Button {
                    id: historyButton
                    objectName: "scanHistoryButton"
                    Layout.alignment: Qt.AlignHCenter
                    flat: true
                    text: "SCAN HISTORY"
                    contentItem: Text {
                        text: historyButton.text
                        textFormat: Text.PlainText
                        font: AppTheme.labelLarge
                        color: AppTheme.primary
                    }
                    background: Rectangle {
                        radius: 4
                        color: historyButton.down ? Qt.rgba(0.12, 0.4, 0.73, 0.12) : "transparent"
                    }
                    ZqvFocusRing { shown: historyButton.visualFocus; controlRadius: 4 }
                    onClicked: root.openScanHistory()
                }
                VSpace { space: 80 }
            }
        }
    }

    UnlockScanHistoryDialog {
        id: unlockDialog
        objectName: "unlockScanHistoryDialog"
    }
}
