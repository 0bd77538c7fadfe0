import QtQuick
import Zqv

// The page of an account form: one column at most 400 wide inside a margin of 30, centred,
// scrolling when the window is too low; `footer` sits at the bottom of the page.
Rectangle {
    id: root

    default property alias content: column.data
    property alias footer: footerSlot.data
    /// Items drawn over the page (snack bars).
    property alias overlay: overlaySlot.data
    property real spacing: 16

    color: AppTheme.background

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 60 + footerSlot.childrenRect.height)
        boundsBehavior: ScrollBehaviorModified.scrollPhysics
        clip: true

        Column {
            id: column
            width: Math.min(400, scroller.width - 60)
            x: (scroller.width - width) / 2
            y: Math.max(30, (scroller.contentHeight - footerSlot.childrenRect.height - implicitHeight) / 2)
            spacing: root.spacing
        }

        Item {
            id: footerSlot
            width: scroller.width
            height: childrenRect.height
            y: scroller.contentHeight - height
        }
    }

    Item {
        id: overlaySlot
        anchors.fill: parent
    }
}
