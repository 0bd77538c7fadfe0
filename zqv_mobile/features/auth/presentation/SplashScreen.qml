import QtQuick
import Zqv

// Shown while the stored sign-in is restored at start: the logo alone, centred on the
// window's background (the window's first frame shows it too, before the theme is made).
Item {
    ZQVLogo {
        objectName: "splashLogo"
        anchors.centerIn: parent
    }
}
