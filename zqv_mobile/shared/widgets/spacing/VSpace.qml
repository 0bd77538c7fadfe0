import QtQuick

// A vertical gap.
Item {
    property real space: 0
    implicitWidth: 0
    implicitHeight: space
}
