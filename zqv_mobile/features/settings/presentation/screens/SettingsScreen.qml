import QtQuick
import Zqv

// The settings page is not written yet: the placeholder page.
ComingSoonView {
}
