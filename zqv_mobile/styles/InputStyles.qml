pragma Singleton
import QtQuick

// The decoration of the dark search boxes on the blue app bar: dense, inset 10 by 5,
// filled with the band's dark blue.
QtObject {
    readonly property color searchFieldFill: "#274F8D"
    readonly property real searchFieldHorizontalPadding: 10
    readonly property real searchFieldVerticalPadding: 5
}
