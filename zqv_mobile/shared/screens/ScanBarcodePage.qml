import QtQuick
import QtQuick.Controls
import Zqv

// The full-screen page that ZQVBarcodeScanner.openScanning puts over the whole window,
// above every router and its bars. It closes once: with the first code (handed to
// `scannedHandler`) or without one (back button, Escape or system back).
Popup {
    id: page

    property var scannedHandler: null
    property url stillSource: ""
    property bool finished: false

    /// After the page has closed; `code` is empty when none was read.
    signal done(string code)

    x: 0
    y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 800
    padding: 0
    modal: true
    // Takes the keys, so Escape (and the system back key) closes it.
    focus: true
    dim: false
    closePolicy: Popup.CloseOnEscape
    background: Rectangle { color: "#000000" }

    function finish(code) {
        if (finished)
            return;
        finished = true;
        screen.session.finish();
        close();
        // The callback handed in by ZQVBarcodeScanner.openScanning; a var property, so it is
        // called through a local once it is known to be a function.
        const handler = page.scannedHandler;
        if (code !== undefined && code !== "" && typeof handler === "function")
            handler(code);
        done(code === undefined ? "" : code);
    }

    ScanBarcodeScreen {
        id: screen
        objectName: "scanBarcodeScreen"
        anchors.fill: parent
        stillSource: page.stillSource
        onScanned: code => page.finish(code)
        onBackRequested: page.finish(undefined)
    }

    onClosed: {
        finish(undefined);
        destroy();
    }
}
