import Zqv

// The logo, 100 high.
ZqvIcon {
    source: "qrc:/assets/images/logo.svg"
    color: "transparent"
    height: 100
    width: valid ? height * artworkSize.width / artworkSize.height : height
    implicitHeight: 100
    implicitWidth: valid ? 100 * artworkSize.width / artworkSize.height : 100
}
