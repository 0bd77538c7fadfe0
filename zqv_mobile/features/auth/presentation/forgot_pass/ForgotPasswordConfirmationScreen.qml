import QtQuick
import Zqv

// The page of ForgotPasswordConfirmationRoute, reached from a reset link: a new
// ForgotPasswordConfirmBloc for the link's token and user id. Nothing is sent at start.
Item {
    id: root

    property RoutePage routePage: null
    property string token
    property string uid

    BlocProvider {
        id: provider
        anchors.fill: parent
        type: "ForgotPasswordConfirmBloc"
        lazy: false
        args: [root.token, root.uid]

        ForgotPasswordConfirmView {
            anchors.fill: parent
            bloc: provider.bloc
        }
    }
}
