import QtQuick
import Zqv

// Shown while the stored sign-in is restored at start: the logo alone, centred.
Rectangle {
    color: AppTheme.background

    ZQVLogo {
        objectName: "splashLogo"
        anchors.centerIn: parent
    }
}
