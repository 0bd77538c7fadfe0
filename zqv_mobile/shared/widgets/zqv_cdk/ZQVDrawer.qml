pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The navigation drawer of the top-level screens. Its entries follow the sign-in state
// and account; the entry whose path is the matched path of some router's top page is
// highlighted. It only asks: the screen opens routes and signs out.
Drawer {
    id: root

    /// "initial", "signedOut" or "signedIn".
    property string authState: "initial"
    /// The signed-in account: userType, canSeeAllPatients, canSeeAssignedPatients, patientId.
    property var account: ({})
    property string firstName
    property string lastName
    /// The version line ("Version: 1.0.0 (1)").
    property string versionText
    property string environmentType: "production"
    property string environmentName
    /// The matched paths of the routers' top pages, nearest router first.
    property var matchedPaths: []

    readonly property var entries: ZqvKit.drawerEntries(authState, account)

    signal routeRequested(string route, string path)
    signal logoutRequested()

    width: Math.min(304, (parent ? parent.width : 360) - 56)
    height: parent ? parent.height : 640
    padding: 0
    background: Rectangle { color: AppColors.brand }

    DisclaimerDialog { id: disclaimer }

    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: Math.max(column.implicitHeight, height)
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            width: parent.width
            height: Math.max(implicitHeight, parent.height)
            spacing: 0

            ZqvIcon {
                Layout.margins: 20
                Layout.preferredHeight: 100
                Layout.preferredWidth: 100 * aspectRatio
                source: "qrc:/assets/images/logo-negative.svg"
                color: "#FFFFFF"
            }

            Repeater {
                model: root.entries.filter(e => !e.logout)
                DrawerTile {
                    required property var modelData
                    Layout.fillWidth: true
                    icon: modelData.icon
                    label: modelData.label
                    selected: ZqvKit.routeSelected(root.matchedPaths, modelData.path)
                    onTapped: root.routeRequested(modelData.route, modelData.path)
                }
            }

            Item { Layout.fillHeight: true }

            Repeater {
                model: root.entries.filter(e => e.logout)
                DrawerTile {
                    required property var modelData
                    Layout.fillWidth: true
                    icon: modelData.icon
                    label: modelData.label
                    onTapped: root.logoutRequested()
                }
            }

            ColumnLayout {
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                spacing: 0

                RowLayout {
                    objectName: "nameRow"
                    visible: root.authState === "signedIn"
                    spacing: 5
                    Text {
                        Layout.maximumWidth: column.width / 2 - 25
                        text: root.firstName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.bodyMedium
                        color: "#FFFFFF"
                    }
                    Text {
                        Layout.maximumWidth: column.width / 2 - 25
                        text: root.lastName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.bodyMedium
                        color: "#FFFFFF"
                    }
                }

                AbstractButton {
                    id: disclaimerButton
                    objectName: "disclaimerButton"
                    padding: 0
                    implicitHeight: Math.max(32, implicitContentHeight)
                    contentItem: Text {
                        text: "Disclaimer"
                        font: AppTheme.bodyMedium
                        color: "#FFFFFF"
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: disclaimer.open()
                }

                Text {
                    text: root.versionText
                    textFormat: Text.PlainText
                    font: AppTheme.bodyMedium
                    color: "#FFFFFF"
                }

                // The environment line, shown only off production.
                Item { implicitHeight: root.environmentType === "production" ? 10 : 2.5 }
                Text {
                    objectName: "environmentLine"
                    visible: root.environmentType !== "production"
                    text: "Environment: " + root.environmentName
                    textFormat: Text.PlainText
                    font: AppTheme.bodyMedium
                    color: "#FFFFFF"
                }
                Item { visible: root.environmentType !== "production"; implicitHeight: 10 }
            }
        }
    }
}
