import QtQuick
import Zqv

// The page of ForgotPasswordRoute: makes its own ForgotPasswordBloc and closes it on leaving.
Item {
    id: root

    property RoutePage routePage: null

    BlocProvider {
        id: provider
        anchors.fill: parent
        type: "ForgotPasswordBloc"
        lazy: false

        ForgotPasswordView {
            anchors.fill: parent
            bloc: provider.bloc
            routePage: root.routePage
        }
    }
}
