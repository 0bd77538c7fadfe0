pragma ComponentBehavior: Bound
import QtQuick
import Zqv

// The new password, typed twice. Leaving (after a success, or "Back to login") tells the
// deep-link holder that the link is dealt with; the root page then shows sign-in.
AuthFormPage {
    id: view

    property BlocBase bloc: null
    /// The run's deep-link holder, found above unless given.
    property BlocBase deepLinkBloc: BlocProvider.of("DeepLinkBloc")

    readonly property var form: bloc ? bloc.state : null
    readonly property bool submitting: !!form && form.status === "submissionInProgress"

    function resolved() {
        if (view.deepLinkBloc)
            view.deepLinkBloc.send("resolved")
    }

    function openMessage(message) {
        const dialog = messageDialog.createObject(view, {message: message})
        dialog.closed.connect(() => { if (dialog && typeof dialog.destroy === "function") dialog.destroy() })
        dialog.open()
        return dialog
    }

    function errorOf(input) {
        return input && input.status === "invalid" ? Translations.translate("form.password.error.empty")
                                                   : undefined
    }

    Connections {
        target: view.bloc
        function onStateChanged() {
            const state = view.bloc.state
            if (state.resultMessage === undefined || state.resultMessage === null)
                return
            const success = state.status === "submissionSuccess"
            const dialog = view.openMessage(state.resultMessage)
            if (success)
                dialog.accepted.connect(() => view.resolved())
            dialog.closed.connect(() => view.bloc && view.bloc.send("resetMessage"))
        }
    }

    ZQVLogo {
        anchors.horizontalCenter: parent.horizontalCenter
    }
    Text {
        width: parent.width
        text: "Reset your password?"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.headlineSmall
        color: AppTheme.textColor
    }
    Text {
        width: parent.width
        text: "Enter the password that you never used before"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }

    // _PasswordInput
    ZQVTextField {
        objectName: "passwordField"
        width: parent.width
        hint: "New password"
        keyboardType: "visiblePassword"
        autofillHints: ["password"]
        obscureText: true
        errorText: view.errorOf(view.form ? view.form.password : null)
        onEdited: text => view.bloc && view.bloc.send("passwordChanged", {password: text})
        onSubmitted: {
            OnScreenKeyboard.hide()
            if (view.bloc)
                view.bloc.send("submit")
        }
    }

    // _RepeatPasswordInput
    ZQVTextField {
        objectName: "repeatPasswordField"
        width: parent.width
        hint: "Confirm new password"
        keyboardType: "visiblePassword"
        obscureText: true
        errorText: view.errorOf(view.form ? view.form.repeatPassword : null)
        onEdited: text => view.bloc && view.bloc.send("repeatPasswordChanged", {repeatPassword: text})
    }

    // _SubmitButton
    AuthSubmitButton {
        objectName: "updateButton"
        width: parent.width
        label: "UPDATE PASSWORD"
        loading: view.submitting
        onClicked: {
            OnScreenKeyboard.hide()
            const state = view.form
            if (!state)
                return
            const same = state.password.value === state.repeatPassword.value
            if (!state.password.pure && !state.repeatPassword.pure && same) {
                view.bloc.send("submit")
                return
            }
            view.openMessage(same ? "Please provide all required fields"
                                  : "Please make sure 'Password' and 'Confirm Password' fields match!")
        }
    }

    // _BackButton
    AuthTextButton {
        objectName: "backButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Back to login"
        onClicked: view.resolved()
    }

    Component {
        id: messageDialog
        FormMessageDialog {}
    }
}
