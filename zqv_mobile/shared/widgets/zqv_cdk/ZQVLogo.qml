import Zqv

// The logo, 100 high.
ZqvIcon {
    source: "qrc:/assets/images/logo.svg"
    color: "transparent"
    height: 100
    width: height * aspectRatio
    implicitHeight: 100
    implicitWidth: 100 * aspectRatio
}
