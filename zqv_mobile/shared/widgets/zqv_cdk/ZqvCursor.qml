import QtQuick

// The text cursor of the kit's fields. A custom cursor is never hidden by the field
// itself, so it shows, blinking, only while `field` wants a cursor (it has the focus).
Rectangle {
    id: root

    required property TextInput field
    property bool blinkOn: true

    objectName: "fieldCursor"
    width: 1
    visible: field.cursorVisible && blinkOn

    Timer {
        interval: 530
        repeat: true
        running: root.field.cursorVisible
        onRunningChanged: root.blinkOn = true
        onTriggered: root.blinkOn = !root.blinkOn
    }
    // A moved cursor shows at once.
    Connections {
        target: root.field
        function onCursorPositionChanged() { root.blinkOn = true }
    }
}
