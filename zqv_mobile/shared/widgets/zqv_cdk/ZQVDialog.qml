import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The frame of every dialog: the title, the body, and the actions in one row at the end;
// 35 from the window's sides and at most 560 wide (a readable column on a wide window),
// square corners. Action buttons get `dialog` set to this dialog, so that they can close it.
// While open it holds the keyboard focus (Tab cycles inside it, never to the page behind);
// Esc closes a dismissible one; Enter clicks the focused action, else the default action.
ZqvModalPopup {
    id: root

    property string title
    /// An item shown in place of the text title.
    property Item titleItem: null
    default property alias content: body.data
    property alias actions: actionRow.data
    /// Whether a tap outside or Esc closes the dialog.
    property bool dismissible: true
    /// The action that Enter clicks and that has the focus on opening; the last shown
    /// action when unset.
    property Item defaultAction: null

    dim: true
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 70, 560) : 300
    height: Math.min(implicitHeight, parent ? parent.height : implicitHeight)
    padding: 0
    closePolicy: dismissible ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose
    background: Rectangle { color: AppTheme.surface }

    function show() {
        open()
    }

    /// The action buttons: the items of the row that take a `dialog`.
    function actionButtons() {
        const found = []
        for (let i = 0; i < actionRow.children.length; ++i) {
            const child = actionRow.children[i]
            if (child.hasOwnProperty("dialog"))
                found.push(child)
        }
        return found
    }

    function adoptActions() {
        for (const button of actionButtons())
            button.dialog = root
    }

    function defaultButton() {
        if (defaultAction)
            return defaultAction
        const shown = actionButtons().filter(button => button.visible && button.enabled)
        return shown.length > 0 ? shown[shown.length - 1] : null
    }

    function triggerAction() {
        const focused = actionButtons().find(button => button.activeFocus)
        const target = focused ? focused : defaultButton()
        if (target)
            target.clicked()
    }

    // After the popup's own handler, which focuses the content. Not a keyboard reason, so
    // the focus ring shows only once the user moves by keyboard.
    onOpened: {
        const first = defaultButton()
        if (first)
            first.forceActiveFocus()
    }

    onTitleItemChanged: if (titleItem) titleItem.parent = titleSlot

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Keys.onReturnPressed: root.triggerAction()
        Keys.onEnterPressed: root.triggerAction()

        Item {
            id: titleSlot
            visible: root.title !== "" || root.titleItem !== null
            Layout.fillWidth: true
            Layout.leftMargin: 15
            Layout.rightMargin: 15
            Layout.topMargin: 15
            implicitHeight: root.titleItem ? root.titleItem.implicitHeight : titleText.implicitHeight
            Text {
                id: titleText
                visible: root.titleItem === null
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.titleLarge
                color: AppTheme.textOnSurface
            }
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 15
            Layout.rightMargin: 15
            Layout.topMargin: titleSlot.visible ? 0 : 15
            implicitHeight: body.implicitHeight
            contentHeight: body.implicitHeight
            clip: contentHeight > height
            interactive: contentHeight > height
            boundsBehavior: ScrollBehaviorModified.scrollPhysics
            Column {
                id: body
                width: scroller.width
            }
        }

        Item { implicitHeight: 20 }

        // A layout, so that actions of different heights (a text button beside a raised
        // one) share one centre line.
        RowLayout {
            id: actionRow
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: 15
            Layout.leftMargin: 15
            spacing: 0
            onChildrenChanged: root.adoptActions()
        }

        Item { implicitHeight: 15 }
    }

    Component.onCompleted: adoptActions()
}
