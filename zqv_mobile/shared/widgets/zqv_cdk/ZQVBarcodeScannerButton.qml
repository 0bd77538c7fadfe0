import QtQuick
import QtQuick.Controls
import Zqv

// The scanner button of the search bars: opens the scanner over everything and hands the
// first code read to `scanned`; going back hands nothing.
ToolButton {
    id: button

    /// The icon's colour: the surrounding text colour where the caller has one.
    property color iconColor: "#FFFFFF"
    property bool desktop: ZQVBarcodeScanner.desktopPlatform
    readonly property int iconSize: desktop ? 25 : 37

    signal scanned(string code)

    /// Opens the scanner from this button; what it reads goes to `scanned`.
    function openScanning() {
        return ZQVBarcodeScanner.openScanning(button, code => button.scanned(code));
    }

    padding: 0
    implicitWidth: iconSize
    implicitHeight: iconSize
    flat: true
    Accessible.name: "Scan a barcode"
    contentItem: ZqvIcon {
        name: "center_focus_strong_outlined"
        color: button.iconColor
        implicitWidth: button.iconSize
        implicitHeight: button.iconSize
    }
    // The ink shows the focus ring when the keyboard reaches the button, in the icon's
    // colour, which stands out wherever the button is.
    background: ZqvInk {
        inkColor: "#33FFFFFF"
        focusRingColor: button.iconColor
        radius: button.iconSize / 1.5
        enabled: false
    }
    onClicked: openScanning()
}
