pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The navigation drawer of the top-level screens. It feeds itself: the entries follow the
// AuthBloc's state and account, the footer the version (AppInfoBloc) and the API
// environment (EnvironmentBloc), all found above it; an entry replaces the top page of the
// nearest router, and is highlighted while its path is the matched path of some router's
// top page.
Drawer {
    id: root

    property BlocBase authBloc: BlocProvider.of("AuthBloc")
    property BlocBase environmentBloc: BlocProvider.of("EnvironmentBloc")
    property StackRouter router: StackRouter.router

    /// The AuthBloc's state: its "case" and, when signed in, "user" and "account".
    property var authState: authBloc ? authBloc.state : ({})
    /// The selected API environment: its "type" and "name".
    property var environment: environmentBloc ? environmentBloc.state.environment : ({})
    /// The matched paths of the routers' top pages, nearest router first.
    property var matchedPaths: router ? router.matchedPaths : []

    readonly property bool signedIn: authState.case === "authenticated"
    readonly property var user: signedIn ? authState.user : ({})
    readonly property bool production: (environment.type ?? "production") === "production"
    readonly property var entries: ZqvKit.drawerEntries(authState)
    /// The disclaimer the footer opens, made at its first opening.
    property DisclaimerDialog disclaimer: null
    /// The entries and the footer, made as the drawer first opens (a swipe from the edge opens
    /// it too) and then kept: every top-level page holds a drawer, and few are opened.
    property Item content: null

    function openEntry(entry) {
        close();
        if (router)
            router.replaceNamed(entry.route, entry.fields);
    }

    function openDisclaimer() {
        if (!disclaimer)
            disclaimer = disclaimerComponent.createObject(root.contentItem) as DisclaimerDialog
        disclaimer.open()
    }

    function logOut() {
        close();
        if (authBloc)
            authBloc.send("logoutRequested");
    }

    width: Math.min(304, (parent ? parent.width : 360) - 56)
    height: parent ? parent.height : 640
    // Only the page on top opens its drawer by a swipe from the edge.
    interactive: !!parent && parent.visible
    onInteractiveChanged: if (!interactive) close()
    padding: 0
    background: Rectangle { color: AppColors.brand }

    // Made when first asked for, then kept.
    Component {
        id: disclaimerComponent
        DisclaimerDialog {}
    }

    onAboutToShow: {
        if (!content)
            content = contentComponent.createObject(root.contentItem) as Item
    }

    Component {
        id: contentComponent
        Flickable {
            anchors.fill: parent
            clip: true
            contentHeight: Math.max(column.implicitHeight, height)
            boundsBehavior: ScrollBehaviorModified.scrollPhysics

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
                        onTapped: root.openEntry(modelData)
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
                        onTapped: root.logOut()
                    }
                }

                ColumnLayout {
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    spacing: 0

                    RowLayout {
                        objectName: "nameRow"
                        visible: root.signedIn
                        spacing: 5
                        Text {
                            Layout.maximumWidth: column.width / 2 - 25
                            text: root.user.firstName ?? ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.bodyMedium
                            color: "#FFFFFF"
                        }
                        Text {
                            Layout.maximumWidth: column.width / 2 - 25
                            text: root.user.lastName ?? ""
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
                        ZqvFocusRing { ringColor: "#FFFFFF" }
                        onClicked: root.openDisclaimer()
                    }

                    VersionText {
                        objectName: "versionLine"
                        font: AppTheme.bodyMedium
                        color: "#FFFFFF"
                    }

                    // The environment line, shown only off production.
                    Item { implicitHeight: root.production ? 10 : 2.5 }
                    Text {
                        objectName: "environmentLine"
                        visible: !root.production
                        text: "Environment: " + (root.environment.name ?? "")
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: "#FFFFFF"
                    }
                    Item { visible: !root.production; implicitHeight: 10 }
                }
            }
        }
    }
}
