import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The page a guest sees in place of a signed-in feature. Its link navigates the nearest
// router, the one of the page it stands on, to the sign-in route.
ScrollView {
    id: root

    contentWidth: availableWidth

    Binding {
        target: root.contentItem
        property: "boundsBehavior"
        value: ScrollBehaviorModified.scrollPhysics
    }

    ResponsivePadding {
        width: root.availableWidth
        ColumnLayout {
            width: parent.width
            spacing: 0
            Item { implicitHeight: 20 }
            Text {
                Layout.fillWidth: true
                text: "Please Log In To See Your Info"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: AppTheme.titleLarge
                color: AppTheme.textColor
            }
            Item { implicitHeight: 5 }
            AbstractButton {
                objectName: "signInLink"
                Layout.alignment: Qt.AlignHCenter
                padding: 4
                contentItem: Text {
                    text: "Click here to login"
                    font: AppTheme.bodyLarge
                    color: AppTheme.primary
                }
                ZqvFocusRing {}
                onClicked: {
                    const router = root.StackRouter.router
                    if (router)
                        router.navigateNamed("SignInRoute")
                }
            }
            Item { implicitHeight: 30 }
            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: 240
                Layout.preferredWidth: 240 * (sourceSize.height > 0 ? sourceSize.width / sourceSize.height : 1)
                source: "qrc:/assets/images/undraw_mobile_login_re_9ntv.png"
                fillMode: Image.PreserveAspectFit
            }
            Item { implicitHeight: 20 }
        }
    }
}
