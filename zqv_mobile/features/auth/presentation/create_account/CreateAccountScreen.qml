import QtQuick
import Zqv

// The page of CreateAccountRoute: makes its own CreateAccountBloc and closes it on leaving.
Item {
    id: root

    property RoutePage routePage: null

    BlocProvider {
        id: provider
        anchors.fill: parent
        type: "CreateAccountBloc"
        lazy: false

        CreateAccountView {
            anchors.fill: parent
            bloc: provider.bloc
            routePage: root.routePage
        }
    }
}
