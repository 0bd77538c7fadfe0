import QtQuick

// A horizontal gap. One pixel high: a Row leaves out an item with no height.
Item {
    property real space: 0
    implicitWidth: space
    implicitHeight: 1
}
