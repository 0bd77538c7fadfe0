import QtQuick

// A horizontal gap.
Item {
    property real space: 0
    implicitWidth: space
    implicitHeight: 0
}
