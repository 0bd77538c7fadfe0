import QtQuick
import Zqv

// The answer to a sign-in: the back end's refusal, offering to send the confirmation
// e-mail again when the address is not confirmed yet; "success" after such a resend.
ZQVDialog {
    id: root

    property string message
    property bool hideResend: true
    /// The sign-in screen's holder, which sends the e-mail again.
    property BlocBase signInBloc: null

    Text {
        objectName: "resendMessage"
        width: parent.width
        topPadding: 15
        text: root.message === "success" ? "\nEmail confirmation sent" : root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textOnSurface
    }

    actions: [
        ZQVDialogCloseTextButton {
            objectName: "closeButton"
        },
        ZQVDialogActionButton {
            objectName: "resendButton"
            visible: !root.hideResend
            text: "Resend Email"
            textFont: AppTheme.bodyMedium
            textColor: "#FFFFFF"
            onClicked: {
                if (root.signInBloc)
                    root.signInBloc.send("resendVerifiactionEmail")
                root.close()
            }
        }
    ]
}
