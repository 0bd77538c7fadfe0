import QtQuick.Controls

// The selection menu of a text field: copy, cut, paste and select-all, or, for a hidden
// password, paste and select-all only.
Menu {
    id: root

    required property TextField field
    property bool obscured: false

    readonly property list<string> actions: obscured ? ["paste", "selectAll"] : ["copy", "cut", "paste", "selectAll"]

    MenuItem { text: qsTr("Copy"); visible: !root.obscured; height: visible ? implicitHeight : 0; onTriggered: root.field.copy() }
    MenuItem { text: qsTr("Cut"); visible: !root.obscured; height: visible ? implicitHeight : 0; onTriggered: root.field.cut() }
    MenuItem { text: qsTr("Paste"); onTriggered: root.field.paste() }
    MenuItem { text: qsTr("Select all"); onTriggered: root.field.selectAll() }
}
