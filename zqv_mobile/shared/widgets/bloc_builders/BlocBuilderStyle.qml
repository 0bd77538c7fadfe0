import QtQuick

// The visual constants of the list builders and their indicators, in one place so that they
// can follow the theme.
QtObject {
    readonly property real loaderStrokeWidth: 4
    readonly property real buttonLoaderSize: 20
    readonly property color buttonLoaderColor: "white"
    readonly property real refreshStrokeWidth: 2.5
    // How far the refresh indicator sits below the top edge, and how far the list must be
    // pulled past its top to refresh.
    readonly property real refreshDisplacement: 40
    readonly property real refreshTrigger: 64
    readonly property real listPadding: 10
    readonly property real loaderRowHeight: 56
}
