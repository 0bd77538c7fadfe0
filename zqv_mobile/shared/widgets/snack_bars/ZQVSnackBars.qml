pragma Singleton
import QtQuick
import Zqv

// Shows the green notice bar over the window of an item; a new notice takes the place of
// the one on screen. The bar belongs to the window, so it outlives the page or dialog that
// asked for it.
QtObject {
    id: root

    property ZQVSnackBar current: null
    readonly property Component bar: Component { ZQVSnackBar {} }

    function show(from: Item, text: string): ZQVSnackBar {
        const window = from ? from.Window.window : null;
        if (!window)
            return null;
        hide();
        current = bar.createObject(window.contentItem, { text: text }) as ZQVSnackBar;
        if (current)
            current.open();
        return current;
    }

    function hide() {
        if (current)
            current.close();
        current = null;
    }
}
