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

    onOpened: {
        const popupItem = root.contentItem.parent;
        for (let at = root.contentItem.Window.activeFocusItem; at; at = at.parent) {
            if (at === popupItem)
                return;
        }
        root.contentItem.forceActiveFocus();
    }
}
