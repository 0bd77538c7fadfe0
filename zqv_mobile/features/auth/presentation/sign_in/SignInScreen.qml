import QtQuick
import Zqv

// The page of SignInRoute: provides a new SignInBloc to the view and closes it when the
// page leaves.
Item {
    id: root

    property RoutePage routePage: null

    BlocProvider {
        id: provider
        anchors.fill: parent
        type: "SignInBloc"
        lazy: false

        SignInView {
            anchors.fill: parent
            bloc: provider.bloc
            routePage: root.routePage
        }
    }
}
