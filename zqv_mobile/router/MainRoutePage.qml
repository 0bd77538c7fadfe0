import QtQuick
import Zqv

// The page of "/": its nested stack is set from the authentication and link states by
// MainRoutePageController, never by navigation.
Item {
    id: main

    property RoutePage routePage: null

    RouterView {
        anchors.fill: parent
        router: main.routePage ? main.routePage.childRouter : null
    }
}
