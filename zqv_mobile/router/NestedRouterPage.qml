import QtQuick
import Zqv

// A page that shows nothing of its own: the nested router of its route.
Item {
    id: nested

    property RoutePage routePage: null

    RouterView {
        anchors.fill: parent
        router: nested.routePage ? nested.routePage.childRouter : null
    }
}
