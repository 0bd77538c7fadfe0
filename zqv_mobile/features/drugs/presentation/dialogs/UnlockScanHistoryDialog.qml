import QtQuick
import Zqv

// Tells a guest that the scan history wants a sign-in; "Login" closes it and opens the
// sign-in page.
ZQVDialog {
    id: root

    title: "Unlock Scan History"

    Text {
        width: parent.width
        topPadding: 5
        text: "Please login to see your scan history"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }

    actions: [
        ZQVDialogCloseTextButton { objectName: "dismissButton"; label: "Dismiss" },
        Item { width: 10; height: 1 },
        ZQVDialogActionButton {
            objectName: "loginButton"
            text: "Login"
            textFont: AppTheme.bodyMedium
            textColor: "#FFFFFF"
            onClicked: {
                const router = root.StackRouter.router;
                root.close();
                if (router)
                    router.navigateNamed("SignInRoute");
            }
        }
    ]
}
