pragma Singleton
import QtQuick

// Shows the green notice bar over the window of an item; a new notice takes the place of
// the one on screen. The bar belongs to the window, so it outlives the page or dialog that
// asked for it.
//
// Every document that imports the module loads its singletons, the first window too: the bar
// is named by its file only, so that the controls it is made of load with the first notice.
QtObject {
    id: root

    /// The ZQVSnackBar on screen, or null.
    property var current: null
    property Component bar: null

    function show(from: Item, text: string) {
        const window = from ? from.Window.window : null;
        if (!window)
            return;
        hide();
        if (!bar)
            bar = Qt.createComponent("ZQVSnackBar.qml");
        current = bar.createObject(window.contentItem, { text: text });
        if (current)
            current.open();
    }

    function hide() {
        if (current)
            current.close();
        current = null;
    }
}
