import QtQuick
import Zqv

// What the window holds once its first frame is up: the application-wide state holders
// handed down the tree, the routed pages below them, and the application-wide dialogs.
Item {
    id: shell

    required property ZQVApp app
    required property Window window

    BlocProvider {
        anchors.fill: parent
        bloc: shell.app.environmentBloc

        BlocProvider {
            anchors.fill: parent
            bloc: shell.app.deepLinkBloc

            BlocProvider {
                anchors.fill: parent
                bloc: shell.app.authBloc

                // Created at its first read: the version is loaded only when a screen shows it.
                BlocProvider {
                    anchors.fill: parent
                    type: "AppInfoBloc"

                    BlocProvider {
                        anchors.fill: parent
                        bloc: shell.app.emailConfirmBloc

                        RouterView {
                            anchors.fill: parent
                            router: shell.app.router
                        }
                    }
                }
            }
        }
    }

    // The keyboard dismisser: a tap anywhere outside the focused field puts the keyboard
    // away.
    KeyboardDismisser {
        window: shell.window
        onTapped: position => {
            const focused = shell.window.activeFocusItem;
            if (focused && focused.contains(focused.mapFromItem(null, position)))
                return;
            OnScreenKeyboard.hide();
        }
    }

    // Escape goes back wherever the bar in front shows a back button; an open dialog or
    // sheet takes it first.
    Shortcut {
        sequence: "Esc"
        onActivated: BackKey.press()
    }

    // A confirmation link while someone else is signed in asks before it signs in.
    ReplaceSignInDialog {
        bloc: shell.app.emailConfirmBloc
    }

    ErrorDialogs {
        id: errorDialogs
    }

    Component {
        id: disclaimerDialog

        DisclaimerDialog {
            onClosed: destroy()
        }
    }

    Connections {
        target: shell.app

        function onErrorRaised(text: string) {
            errorDialogs.show(text)
        }

        function onDisclaimerRequested() {
            (disclaimerDialog.createObject(shell.window.contentItem) as DisclaimerDialog).show()
        }
    }

    Component.onCompleted: {
        OnScreenKeyboard.window = shell.window;
        shell.app.windowReady();
    }
}
