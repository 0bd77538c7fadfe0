import QtQuick
import Zqv

// The settings page is not written yet: "Coming soon..." under the bar with the drawer.
ComingSoonView {
}
