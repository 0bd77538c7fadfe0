import QtQuick
import Zqv

// The account page with its own DeleteAccountPageCubit, made at its first use and closed
// when the page leaves the tree.
BlocProvider {
    id: screen

    property RoutePage routePage: null
    readonly property alias view: view

    type: "DeleteAccountPageCubit"

    DeleteAccountView {
        id: view
        anchors.fill: parent
    }
}
