pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zqv

// Name, e-mail, password twice and the consent to the terms. The fields show no errors:
// every complaint comes as a dialog.
AuthFormPage {
    id: view

    property BlocBase bloc: null
    property RoutePage routePage: null

    readonly property var form: bloc ? bloc.state : null
    readonly property bool submitting: !!form && form.status === "submissionInProgress"

    function send(caseName, args) {
        if (view.bloc)
            view.bloc.send(caseName, args || {})
    }

    function openDialog(component, properties) {
        const dialog = component.createObject(view, properties)
        dialog.closed.connect(() => { if (dialog && typeof dialog.destroy === "function") dialog.destroy() })
        dialog.open()
        return dialog
    }

    Connections {
        target: view.bloc
        function onStateChanged() {
            const state = view.bloc.state
            if (state.errorMessage !== undefined && state.errorMessage !== null) {
                const dialog = view.openDialog(messageDialog, {message: state.errorMessage})
                dialog.closed.connect(() => view.send("resetMessage"))
            }
            if (state.resultMessage === undefined || state.resultMessage === null)
                return
            if (state.resultMessage === "success") {
                // The form leaves for sign-in at once: "Email sent" belongs to the window,
                // so that it stays over the sign-in page.
                LastingDialogs.open(view, "ResultMessageDialog",
                                            {message: state.resultMessage, email: state.email.value})
                if (view.routePage && view.routePage.router)
                    view.routePage.router.navigateNamed("SignInRoute")
                return
            }
            const dialog = view.openDialog(resultDialog, {message: state.resultMessage})
            dialog.closed.connect(() => view.send("resetMessage"))
        }
    }

    Text {
        width: parent.width
        text: "Welcome to the future of medicine. Today."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: AppTheme.headlineSmall
        color: AppTheme.textColor
    }
    Text {
        text: "Create a corvantis account"
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }

    ZQVTextField {
        objectName: "firstNameField"
        width: parent.width
        hint: "First name"
        enterKeyType: Qt.EnterKeyNext
        onEdited: text => view.send("firstNameChanged", {firstName: text})
        onSubmitted: lastNameField.field.forceActiveFocus()
    }
    ZQVTextField {
        id: lastNameField
        objectName: "lastNameField"
        width: parent.width
        hint: "Last name"
        enterKeyType: Qt.EnterKeyNext
        onEdited: text => view.send("lastNameChanged", {lastName: text})
        onSubmitted: emailField.field.forceActiveFocus()
    }
    ZQVTextField {
        id: emailField
        objectName: "emailField"
        width: parent.width
        hint: Translations.translate("form.email.placeholder")
        keyboardType: "email"
        autofillHints: ["email"]
        enterKeyType: Qt.EnterKeyNext
        onEdited: text => view.send("emailChange", {email: text})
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
        onEdited: text => view.send("passwordChange", {password: text})
        onSubmitted: {
            OnScreenKeyboard.hide()
            view.send("submit")
        }
    }
    ZQVTextField {
        objectName: "repeatPasswordField"
        width: parent.width
        hint: "Repeat password"
        keyboardType: "visiblePassword"
        obscureText: true
        onEdited: text => view.send("repeatPasswordChange", {repeatPassword: text})
    }

    Row {
        width: parent.width
        spacing: 8
        CheckBox {
            id: consentBox
            objectName: "consentBox"
            width: 24
            height: 24
            padding: 0
            checked: !!view.form && view.form.confirmPrivacy
            onToggled: view.send("confirmPrivacyChanged")
        }
        // The consent's words in a row that wraps like one paragraph, its two links
        // controls of their own, so that Tab reaches them and Space or Enter opens them.
        Flow {
            id: consent
            objectName: "consentText"
            width: parent.width - consentBox.width - parent.spacing
            anchors.verticalCenter: consentBox.verticalCenter

            // A word and the space after it.
            component Word: Text {
                FontMetrics { id: metrics; font: AppTheme.bodyMedium }
                rightPadding: metrics.advanceWidth(" ")
                textFormat: Text.PlainText
                font: AppTheme.bodyMedium
                color: AppTheme.textColor
            }
            component ConsentLink: AbstractButton {
                id: link
                property url url
                padding: 0
                contentItem: Text {
                    text: link.text
                    textFormat: Text.PlainText
                    // Underlined, as a link in rich text is.
                    font.family: AppTheme.bodyMedium.family
                    font.pixelSize: AppTheme.bodyMedium.pixelSize
                    font.underline: true
                    color: "#1E65BA"
                }
                background: null
                Accessible.role: Accessible.Link
                Keys.onReturnPressed: link.clicked()
                Keys.onEnterPressed: link.clicked()
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                ZqvFocusRing {}
                onClicked: AuthForms.openLink(link.url)
            }

            Repeater {
                model: ["I", "have", "read", "and", "agree", "to", "the"]
                Word { required property string modelData; text: modelData }
            }
            ConsentLink { objectName: "termsLink"; text: "Terms and Conditions"; url: AuthForms.termsUrl }
            Word { leftPadding: rightPadding; text: "and" }
            ConsentLink { objectName: "privacyLink"; text: "Privacy Statement"; url: AuthForms.privacyUrl }
        }
    }

    AuthSubmitButton {
        objectName: "createAccountButton"
        width: parent.width
        label: "CREATE ACCOUNT"
        loading: view.submitting
        onClicked: {
            OnScreenKeyboard.hide()
            view.send("validate")
            view.send("submit")
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Already have an account?"
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.textColor
        }
        AuthTextButton {
            objectName: "signInButton"
            text: "Sign in"
            onClicked: if (view.routePage && view.routePage.router) view.routePage.router.replaceNamed("SignInRoute")
        }
    }

    Component {
        id: messageDialog
        FormMessageDialog {}
    }
    Component {
        id: resultDialog
        ResultMessageDialog {}
    }
}
