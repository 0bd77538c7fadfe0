import QtQuick
import QtQuick.Controls
import Zqv

// The top bar of every screen: a flat band in the brand colour with the leading button,
// the title at the start, the actions and an optional bottom row (`bottomRow`) inside `toolbarHeight`.
// The leading button opens the drawer when the screen has one (`hasDrawer`), else it is
// the back button, shown only while the page's router or one above it can pop, and
// popping the top-most page.
Rectangle {
    id: root

    property string title
    property bool upperCaseTitle: false
    /// An item shown in place of the text title; it fills the title's place.
    property Item titleItem: null
    property alias actions: actionRow.data
    /// A row under the title row, at its own implicit height, inside the bar's height.
    property Item bottomRow: null
    property real toolbarHeight: 60
    property bool hasDrawer: false
    readonly property StackRouter router: StackRouter.router
    property bool canPop: !!router && router.canPop
    /// Set by a page that checks before it is left: the back button then only signals
    /// backRequested, and the page leaves by itself when it may.
    property bool guardsBack: false

    readonly property string leading: hasDrawer ? "menu" : (canPop ? "back" : "none")

    signal menuRequested()
    /// The back button was pressed. On a routed page the bar pops by itself; elsewhere
    /// (a full-window popup) the owner closes.
    signal backRequested()

    function back() {
        leadingButton.tipDismissed = true;
        backRequested();
        if (guardsBack)
            return;
        if (router && !router.popTop())
            router.popPage();
    }

    implicitWidth: 400
    implicitHeight: toolbarHeight
    color: AppColors.brand

    // Escape goes back as the back button does, on the bar in front.
    Component.onCompleted: BackKey.enlist(root)
    // A tip stays with the page it was shown on.
    Connections {
        target: root.router
        function onNavigated() { leadingButton.tipDismissed = true }
    }
    onBottomRowChanged: if (bottomRow) bottomRow.parent = bottomSlot
    onTitleItemChanged: if (titleItem) {
        titleItem.parent = titleSlot;
        titleItem.anchors.fill = titleSlot;
    }

    Item {
        id: titleRow
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: root.toolbarHeight - bottomSlot.height

        ToolButton {
            id: leadingButton
            objectName: "leadingButton"
            visible: root.leading !== "none"
            width: visible ? 56 : 0
            height: Math.min(56, parent.height)
            anchors.verticalCenter: parent.verticalCenter
            padding: 0
            flat: true
            /// Set by a press or a change of page; the tip shows again once the pointer has
            /// left the button and come back.
            property bool tipDismissed: false
            onHoveredChanged: if (hovered) tipDismissed = false
            onPressed: tipDismissed = true
            Accessible.name: leadingTip.text
            // The pointer moved on the button: a button that a new page puts under a resting
            // pointer (the next page's back button after a back) shows no tip.
            HoverHandler {
                id: pointer
                property point restedAt
                property bool moved: false
                onHoveredChanged: {
                    moved = false;
                    restedAt = point.position;
                }
                onPointChanged: if (hovered && (point.position.x !== restedAt.x || point.position.y !== restedAt.y))
                    moved = true
            }
            // The button's own tip, not the window's shared one: it goes with the button.
            ToolTip {
                id: leadingTip
                objectName: "leadingButtonTip"
                visible: leadingButton.hovered && pointer.moved && !leadingButton.tipDismissed
                delay: 800
                text: root.leading === "menu" ? qsTr("Open navigation menu") : qsTr("Back")
            }
            // The icon at its own size in the middle of the button's tap target.
            contentItem: Item {
                ZqvIcon {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    name: root.leading === "menu" ? "menu" : "arrow_back"
                    color: "#FFFFFF"
                }
            }
            background: ZqvInk { inkColor: "#33FFFFFF"; focusRingColor: "#FFFFFF"; radius: 28; enabled: false }
            onClicked: root.leading === "menu" ? root.menuRequested() : root.back()
        }

        Item {
            id: titleSlot
            anchors {
                left: leadingButton.visible ? leadingButton.right : parent.left
                leftMargin: leadingButton.visible ? 0 : 16
                right: actionRow.left
                top: parent.top
                bottom: parent.bottom
            }
            Text {
                visible: root.titleItem === null
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                text: root.upperCaseTitle ? root.title.toUpperCase() : root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.titleLarge
                color: "#FFFFFF"
            }
        }

        Row {
            id: actionRow
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        }
    }

    Item {
        id: bottomSlot
        x: 0
        y: root.height - height
        width: root.width
        height: root.bottomRow ? Math.min(root.bottomRow.implicitHeight, root.toolbarHeight) : 0
        onWidthChanged: if (root.bottomRow) root.bottomRow.width = width
        Component.onCompleted: if (root.bottomRow) { root.bottomRow.parent = bottomSlot; root.bottomRow.width = width }
    }
}
