pragma ComponentBehavior: Bound
import QtQuick
import Zqv

// Asks the back end for a reset link; its answer is shown and leads back to sign-in.
AuthFormPage {
    id: view

    property BlocBase bloc: null
    property RoutePage routePage: null

    readonly property var form: bloc ? bloc.state : null
    readonly property var emailInput: form ? form.email : null
    readonly property bool submitting: !!form && form.status === "submissionInProgress"

    function back() {
        if (view.routePage && view.routePage.router)
            view.routePage.router.popTop()
    }

    // "RESET PASSWORD" and Enter in the field: an invalid address is told so.
    function reset() {
        OnScreenKeyboard.hide()
        const input = view.emailInput
        if (!input || input.status !== "valid") {
            // The holder ignores the submit that follows, so this dialog is all there is.
            view.openMessage("You must provide a valid email address.").closed.connect(() => {
                if (view.bloc)
                    view.bloc.send("submit")
            })
            return
        }
        view.bloc.send("submit")
    }

    function openMessage(message) {
        const dialog = messageDialog.createObject(view, {message: message})
        dialog.closed.connect(() => { if (dialog && typeof dialog.destroy === "function") dialog.destroy() })
        dialog.open()
        return dialog
    }

    Connections {
        target: view.bloc
        function onStateChanged() {
            const message = view.bloc.state.resultMessage
            if (message === undefined || message === null)
                return
            view.openMessage(message).accepted.connect(() => view.back())
        }
    }

    ZQVLogo {
        anchors.horizontalCenter: parent.horizontalCenter
    }
    Text {
        width: parent.width
        text: "Forgot your password?"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.headlineSmall
        color: AppTheme.textColor
    }
    Text {
        width: parent.width
        text: "Enter your email and a reset link will be sent to you."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }

    ZQVTextField {
        objectName: "emailField"
        width: parent.width
        hint: Translations.translate("form.email.placeholder")
        keyboardType: "email"
        autofillHints: ["email"]
        enterKeyType: Qt.EnterKeyNext
        errorText: view.emailInput && view.emailInput.status === "invalid"
                   ? Translations.translate(view.emailInput.error) : undefined
        onEdited: text => view.bloc && view.bloc.send("emailChange", {email: text})
        // Enter does what the button does.
        onSubmitted: view.reset()
    }

    AuthSubmitButton {
        objectName: "resetButton"
        width: parent.width
        label: "RESET PASSWORD"
        loading: view.submitting
        onClicked: view.reset()
    }

    AuthTextButton {
        objectName: "backButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Back to login"
        onClicked: view.back()
    }

    Component {
        id: messageDialog
        FormMessageDialog {}
    }
}
