import QtQuick
import QtQuick.Controls

// What every dialog, sheet and full-window page over the window is: a popup over the whole
// window that holds the keyboard while open. The page behind takes no tap and no key: on
// opening the focus moves inside (to the content when nothing inside has taken it), and
// Tab and Shift+Tab go round the popup's own controls only.
Popup {
    id: root

    parent: Overlay.overlay
    modal: true
    focus: true

    // Whether `other`, a popup's item over the window, stands above this popup's item.
    function stacksAbove(other: Item, own: Item): bool {
        if (other.z !== own.z)
            return other.z > own.z;
        // Of two items at one height, the later child is drawn over the earlier.
        const stacked = own.parent.children;
        for (let i = 0; i < stacked.length; ++i) {
            if (stacked[i] === own)
                return true;
            if (stacked[i] === other)
                return false;
        }
        return false;
    }

    onOpened: {
        const popupItem = root.contentItem.parent;
        for (let at = root.contentItem.Window.activeFocusItem; at; at = at.parent) {
            if (at === popupItem)
                return;
            // A popup opened over this one while it was still opening keeps the keyboard.
            if (at.parent === popupItem.parent && root.stacksAbove(at, popupItem))
                return;
        }
        root.contentItem.forceActiveFocus();
    }
}
