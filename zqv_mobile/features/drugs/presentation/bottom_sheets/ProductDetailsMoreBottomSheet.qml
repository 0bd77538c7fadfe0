pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zqv

// A modal sheet at the bottom of the window with one row per entry; "Cancel" in red. A
// tap closes the sheet, then reports the row's action.
ZqvModalPopup {
    id: root

    property var entries: []

    signal chosen(string action)

    function openWith(list) {
        entries = list;
        open();
    }

    objectName: "moreActionsSheet"
    dim: true
    padding: 0
    width: parent ? parent.width : 400
    x: 0
    y: parent ? parent.height - height : 0
    height: rows.implicitHeight + 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { color: AppTheme.surface }

    Column {
        id: rows
        y: 8
        width: root.width
        Repeater {
            model: root.entries
            delegate: Item {
                id: entry
                required property var modelData
                objectName: "sheetEntry"
                width: rows.width
                height: 48
                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.modelData.title
                    textFormat: Text.PlainText
                    font: AppTheme.bodyMedium
                    color: entry.modelData.red ? "#F44336" : "#000000"
                }
                ZqvInk {
                    anchors.fill: parent
                    focusable: true
                    onClicked: {
                        const action = entry.modelData.action;
                        root.close();
                        if (action !== "")
                            root.chosen(action);
                    }
                }
            }
        }
    }
}
