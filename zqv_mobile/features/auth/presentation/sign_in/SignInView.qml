pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zqv

// E-mail and password, the way to a password reset, guest access and account creation.
// Ten taps on the logo open the choice of the API environment.
AuthFormPage {
    id: view

    property BlocBase bloc: null
    property RoutePage routePage: null
    /// The run's environment holder, found above unless given.
    property BlocBase environmentBloc: BlocProvider.of("EnvironmentBloc")

    readonly property var form: bloc ? bloc.state : null
    readonly property var emailInput: form ? form.email : null
    readonly property var passwordInput: form ? form.password : null
    readonly property bool submitting: !!form && form.status === "submissionInProgress"
    property ChangeEnviromentDialog environmentDialog: null

    function navigate(operation, name) {
        if (view.routePage && view.routePage.router)
            view.routePage.router[operation](name)
    }

    /// Opens the sign-in's answer without waiting for it to close.
    function showResendEmailDialog(message, hideResend) {
        const dialog = resendDialog.createObject(view, {message: message, hideResend: hideResend,
                                                        signInBloc: view.bloc})
        dialog.closed.connect(() => { if (dialog && typeof dialog.destroy === "function") dialog.destroy() })
        dialog.open()
        return dialog
    }

    /// The hidden choice of the API environment, made when first opened.
    function openEnvironmentDialog() {
        if (!view.environmentDialog)
            view.environmentDialog = environmentDialogComponent.createObject(view) as ChangeEnviromentDialog
        view.environmentDialog.open()
    }

    function submit() {
        OnScreenKeyboard.hide()
        if (view.bloc)
            view.bloc.send("submit")
    }

    Connections {
        target: view.bloc
        function onStateChanged() {
            const message = view.bloc.state.resultMessage
            if (message === undefined || message === null)
                return
            view.showResendEmailDialog(message, message.indexOf("E-mail is not verified") < 0)
            view.bloc.send("resetResultMessage")
        }
    }

    Connections {
        target: view.environmentBloc
        function onStateChanged() {
            snackBar.show("Switched to " + view.environmentBloc.state.environment.name + " environment")
        }
    }

    MultiTapHandler {
        objectName: "logoTaps"
        anchors.horizontalCenter: parent.horizontalCenter
        taps: 10
        onTriggered: view.openEnvironmentDialog()
        ZQVLogo {}
    }

    Item { width: 1; height: 14 }

    ZQVTextField {
        id: emailField
        objectName: "emailField"
        width: parent.width
        hint: Translations.translate("form.email.placeholder")
        keyboardType: "email"
        autofillHints: ["email"]
        enterKeyType: Qt.EnterKeyNext
        errorText: view.emailInput && view.emailInput.status === "invalid"
                   ? Translations.translate(view.emailInput.error) : undefined
        onEdited: text => view.bloc && view.bloc.send("emailChange", {email: text})
        onSubmitted: passwordField.field.forceActiveFocus()
    }

    ZQVTextField {
        id: passwordField
        objectName: "passwordField"
        width: parent.width
        hint: Translations.translate("form.password.placeholder")
        keyboardType: "visiblePassword"
        autofillHints: ["password"]
        obscureText: true
        errorText: view.passwordInput && view.passwordInput.status === "invalid"
                   ? Translations.translate("form.password.error.empty") : undefined
        onEdited: text => view.bloc && view.bloc.send("passwordChange", {password: text})
        onSubmitted: view.submit()
    }

    Item {
        width: parent.width
        height: forgotButton.implicitHeight
        AuthTextButton {
            id: forgotButton
            objectName: "forgotPasswordButton"
            anchors.right: parent.right
            text: "Forgot your password?"
            onClicked: view.navigate("pushNamed", "ForgotPasswordRoute")
        }
    }

    AuthSubmitButton {
        objectName: "loginButton"
        width: parent.width
        label: "Login"
        loading: view.submitting
        onClicked: view.submit()
    }

    Button {
        id: guestButton
        objectName: "guestButton"
        width: parent.width
        implicitHeight: 52
        leftInset: 0
        rightInset: 0
        topInset: 0
        bottomInset: 0
        text: "Continue as Guest"
        contentItem: Text {
            text: guestButton.text
            textFormat: Text.PlainText
            font: Qt.font({family: AppTheme.fontFamily, pixelSize: 16, bold: true})
            color: AppTheme.primary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        ZqvFocusRing { shown: guestButton.visualFocus; controlRadius: AppTheme.elevatedButtonRadius }
        background: Rectangle {
            radius: AppTheme.elevatedButtonRadius
            color: guestButton.down ? Qt.rgba(0.12, 0.4, 0.73, 0.12) : "transparent"
            border.width: 1
            border.color: AppTheme.primary
        }
        onClicked: view.navigate("pushNamed", "SearchRoute")
    }

    AuthTextButton {
        objectName: "createAccountButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Create an Account"
        onClicked: view.navigate("replaceNamed", "CreateAccountRoute")
    }

    footer: [
        VersionText {
            objectName: "versionLine"
            anchors.horizontalCenter: parent.horizontalCenter
            bottomPadding: 16
            font: AppTheme.bodySmall
        }
    ]

    overlay: [
        EnvironmentSnackBar {
            id: snackBar
            objectName: "snackBar"
        }
    ]

    // Made at the first ten taps, then kept: hardly anyone ever opens it.
    Component {
        id: environmentDialogComponent

        ChangeEnviromentDialog {
            objectName: "environmentDialog"
            parent: Overlay.overlay
            currentType: view.environmentBloc ? view.environmentBloc.state.environment.type : "production"
            onEnvironmentChange: type => view.environmentBloc && view.environmentBloc.send("environmentChange", {env: type})
            onEnvironmentSet: type => view.environmentBloc && view.environmentBloc.send("environmentSet", {env: type})
        }
    }

    Component {
        id: resendDialog
        ResendEmailDialog {}
    }
}
