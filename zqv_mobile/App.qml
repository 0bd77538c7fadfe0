import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zqv

// The application window: the application-wide state holders handed down the tree,
// the routed pages below them, and the application-wide error dialog.
ApplicationWindow {
    id: window

    required property ZQVApp app

    title: app.title
    width: 1200
    height: 800
    visible: false

    Material.theme: Material.Light
    Material.primary: AppTheme.primary
    Material.accent: AppTheme.primary

    font.family: AppFonts.family

    BlocProvider {
        anchors.fill: parent
        bloc: window.app.environmentBloc

        BlocProvider {
            anchors.fill: parent
            bloc: window.app.deepLinkBloc

            BlocProvider {
                anchors.fill: parent
                bloc: window.app.authBloc

                // Created at its first read: the version is loaded only when a screen shows it.
                BlocProvider {
                    anchors.fill: parent
                    type: "AppInfoBloc"

                    BlocProvider {
                        anchors.fill: parent
                        bloc: window.app.emailConfirmBloc

                        RouterView {
                            anchors.fill: parent
                            router: window.app.router
                        }
                    }
                }
            }
        }
    }

    // The keyboard dismisser: a tap anywhere outside the focused field puts the keyboard
    // away.
    KeyboardDismisser {
        window: window
        onTapped: position => {
            const focused = window.activeFocusItem;
            if (focused && focused.contains(focused.mapFromItem(null, position)))
                return;
            OnScreenKeyboard.hide();
        }
    }

    // A confirmation link while someone else is signed in asks before it signs in.
    ReplaceSignInDialog {
        bloc: window.app.emailConfirmBloc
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
        target: window.app

        function onErrorRaised(text: string) {
            errorDialogs.show(text)
        }

        function onDisclaimerRequested() {
            (disclaimerDialog.createObject(window.contentItem) as DisclaimerDialog).show()
        }
    }

    Component.onCompleted: {
        OnScreenKeyboard.window = window;
        window.app.windowReady();
    }
}
