import QtQuick
import Zqv

// The page of CreateAccountRoute: makes its own CreateAccountBloc and closes it on leaving.
Item {
    id: root

    property RoutePage routePage: null
    property var createBloc: () => AuthForms.createAccountBloc()

    BlocProvider {
        id: provider
        anchors.fill: parent
        type: "CreateAccountBloc"
        lazy: false
        create: root.createBloc

        CreateAccountView {
            anchors.fill: parent
            bloc: provider.bloc
            routePage: root.routePage
        }
    }
}
