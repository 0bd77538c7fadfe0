pragma Singleton
import QtQuick

// The on-screen keyboard, for the forms that put it away when they submit. The one place that
// calls Qt.inputMethod, whose Qt 6.4 type description lacks the call.
QtObject {
    /// Hides the on-screen keyboard; nothing happens where there is none.
    function hide() {
        // Qt 6.4 types Qt.inputMethod as a plain QObject, without hide().
        Qt.inputMethod.hide() // qmllint disable type
    }
}
