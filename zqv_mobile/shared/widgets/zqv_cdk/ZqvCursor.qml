import QtQuick

// The text cursor of the kit's fields, set as their cursorDelegate. A custom cursor is
// never hidden by the field itself, so it shows, blinking, only while its field wants a
// cursor (it has the focus).
Rectangle {
    id: root

    /// The field that made it (a cursor delegate's parent).
    readonly property TextInput field: parent as TextInput
    property bool blinkOn: true

    objectName: "fieldCursor"
    width: 1
    visible: field !== null && field.cursorVisible && blinkOn

    Timer {
        interval: 530
        repeat: true
        running: root.field !== null && root.field.cursorVisible
        onRunningChanged: root.blinkOn = true
        onTriggered: root.blinkOn = !root.blinkOn
    }
    // A moved cursor shows at once.
    Connections {
        target: root.field
        function onCursorPositionChanged() { root.blinkOn = true }
    }
}
