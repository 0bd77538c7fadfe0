import QtQuick
import Zqv

// Asks, while someone is signed in, whether an account whose address a link has just
// confirmed replaces that sign-in. It follows `bloc` (the EmailConfirmBloc): open while the
// question stands, closed once it is answered.
ZQVDialog {
    id: root

    property BlocBase bloc: null
    readonly property var asked: bloc && bloc.state && bloc.state.case === "signInReplacementAsked"
                                 ? bloc.state : null

    function answer(replace: bool) {
        if (root.bloc)
            root.bloc.send("signInReplacementAnswered", { replace: replace })
    }

    title: "Switch account?"
    dismissible: false
    onAskedChanged: asked ? open() : close()
    Component.onCompleted: if (asked) open()

    Text {
        objectName: "replaceSignInMessage"
        width: parent.width
        topPadding: 10
        text: root.asked ? "The e-mail address " + root.asked.email + " has been confirmed. You are "
                           + "signed in as " + root.asked.currentEmail + ". Sign in as "
                           + root.asked.email + " instead?"
                         : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textOnSurface
    }

    actions: [
        ZQVDialogCloseTextButton {
            objectName: "keepSignInButton"
            label: "Stay signed in"
            onClicked: root.answer(false)
        },
        ZQVDialogActionButton {
            objectName: "replaceSignInButton"
            text: "Switch account"
            onClicked: root.answer(true)
        }
    ]
}
