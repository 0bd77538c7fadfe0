pragma Singleton
import QtQuick

// The on-screen keyboard. The one place that calls Qt.inputMethod, whose Qt 6.4 type
// description lacks the call.
QtObject {
    /// The window (a QQuickWindow) whose focused field `hide()` releases; the application
    /// window sets itself.
    property var window: null

    /// Puts the keyboard away: the focused field gives up its focus, and the keyboard hides
    /// (nothing happens where there is none). A focus scope that holds the focus itself,
    /// with nothing focused below it, keeps it.
    function hide() {
        const focused = window ? window.activeFocusItem : null;
        if (focused && focused !== window.contentItem && !(focused instanceof FocusScope))
            focused.focus = false;
        // Qt 6.4 types Qt.inputMethod as a plain QObject, without hide().
        Qt.inputMethod.hide() // qmllint disable type
    }
}
