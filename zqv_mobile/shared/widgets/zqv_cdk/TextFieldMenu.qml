import QtQuick.Controls

// The selection menu of a text field: the entries named in `actions`, of copy, cut, paste
// and select-all, in that order.
Menu {
    id: root

    required property TextField field
    required property list<string> actions

    MenuItem { text: qsTr("Copy"); visible: root.actions.includes("copy"); height: visible ? implicitHeight : 0; onTriggered: root.field.copy() }
    MenuItem { text: qsTr("Cut"); visible: root.actions.includes("cut"); height: visible ? implicitHeight : 0; onTriggered: root.field.cut() }
    MenuItem { text: qsTr("Paste"); visible: root.actions.includes("paste"); height: visible ? implicitHeight : 0; onTriggered: root.field.paste() }
    MenuItem { text: qsTr("Select all"); visible: root.actions.includes("selectAll"); height: visible ? implicitHeight : 0; onTriggered: root.field.selectAll() }
}
