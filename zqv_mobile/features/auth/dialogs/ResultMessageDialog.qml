import QtQuick
import Zqv

// The outcome of an account creation: "success" tells where the confirmation e-mail went
// and how to reach support; any other message is the back end's refusal.
ZQVDialog {
    id: root

    property string message
    property string email
    readonly property bool success: message === "success"

    title: success ? "Email sent" : ""

    Text {
        objectName: "sentMessage"
        visible: root.success
        width: parent.width
        text: "We just sent an email to " + root.email + ". If you did not receive it, make sure "
              + "the email address you provided is correct and check your spam or junk mail "
              + "folder. For further questions, please contact our "
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textOnSurface
    }
    Text {
        id: supportLink
        objectName: "supportLink"
        visible: root.success
        text: "customer support."
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: "#1E65BA"
        activeFocusOnTab: true
        Keys.onSpacePressed: AuthForms.openLink(AuthForms.supportUrl)
        Keys.onReturnPressed: AuthForms.openLink(AuthForms.supportUrl)
        ZqvFocusRing { shown: supportLink.activeFocus; outset: 2 }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: AuthForms.openLink(AuthForms.supportUrl)
        }
    }
    Text {
        objectName: "refusalMessage"
        visible: !root.success
        width: parent.width
        topPadding: 10
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textOnSurface
    }

    actions: [
        ZQVDialogActionButton {
            objectName: "okButton"
            text: Translations.translate("button.ok")
            onClicked: root.close()
        }
    ]
}
