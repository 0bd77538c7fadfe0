import QtQuick

// A vertical gap. One pixel wide: a Column leaves out an item with no width.
Item {
    property real space: 0
    implicitWidth: 1
    implicitHeight: space
}
