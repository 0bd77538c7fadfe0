import QtQuick
import Zqv

// Fires `triggered` on every `taps`-th tap of its content, however slow the taps.
Item {
    id: root

    property alias taps: counter.taps
    default property alias content: slot.data

    signal triggered()

    function tap() {
        counter.tap()
    }

    implicitWidth: slot.childrenRect.width
    implicitHeight: slot.childrenRect.height

    MultiTapCounter {
        id: counter
        onTriggered: root.triggered()
    }
    Item {
        id: slot
        anchors.fill: parent
    }
    TapHandler {
        onTapped: counter.tap()
    }
}
