import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The patient details page: the app bar (drawer for Patient users, back button for staff),
// the header band and, below it, the nested router of the page (the tabs, or a
// department's management).
Page {
    id: view

    property RoutePage routePage: null
    property BlocBase authBloc: BlocProvider.of("AuthBloc")
    property BlocBase scanningBloc: BlocProvider.of("BarcodeScanningBloc")
    property PatientDetailsBloc detailsBloc: BlocProvider.of("PatientDetailsBloc") as PatientDetailsBloc

    readonly property var authState: authBloc ? authBloc.state : ({})
    readonly property bool signedIn: authState.case === "authenticated"
    readonly property bool patientUser: signedIn && authState.account.userType === "Patient"
    readonly property string detailsCase: detailsBloc ? detailsBloc.state.case : "initial"
    readonly property bool hasPatient: detailsCase === "preloaded" || detailsCase === "loaded"

    function push(name, fields) {
        const router = StackRouter.router;
        if (router)
            router.pushNamed(name, fields || {});
    }

    header: ZQVAppBar {
        toolbarHeight: 60
        hasDrawer: view.patientUser
        onMenuRequested: (drawer.item as ZQVDrawer)?.open()
        titleItem: Item {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            RowLayout {
                objectName: "patientDetailsTitle"
                anchors.fill: parent
                anchors.rightMargin: 10
                visible: view.hasPatient
                spacing: 5
                Text {
                    Layout.fillWidth: true
                    text: "Patient Details"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.titleLarge
                    color: "#FFFFFF"
                }
                ToolButton {
                    objectName: "patientSearchButton"
                    flat: true
                    Accessible.name: "Search"
                    contentItem: ZqvIcon { name: "search"; color: "#FFFFFF"; implicitWidth: 24; implicitHeight: 24 }
                    ZqvFocusRing { ringColor: "#FFFFFF" }
                    onClicked: view.push("SearchRoute")
                }
                ZQVBarcodeScannerButton {
                    objectName: "patientScanButton"
                    onScanned: code => {
                        if (view.scanningBloc)
                            view.scanningBloc.send("barcodeRequested", { "barcode": code });
                    }
                }
                Button {
                    objectName: "patientWatchlistsButton"
                    Layout.preferredWidth: 29
                    Layout.preferredHeight: 29
                    padding: 0
                    flat: true
                    Accessible.name: "Watchlists"
                    contentItem: Item {
                        ZqvIcon { anchors.centerIn: parent; name: "medication_sharp"; color: "#FFFFFF"; width: 20; height: 20 }
                    }
                    background: Rectangle {
                        radius: 4
                        color: "transparent"
                        border.color: "#FFFFFF"
                        border.width: 1
                    }
                    ZqvFocusRing { controlRadius: 4; ringColor: "#FFFFFF" }
                    onClicked: view.push("WatchlistRoute", { patientId: view.detailsBloc.patientId })
                }
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: !view.hasPatient
                running: visible
                height: 32
                width: 32
            }
        }
    }

    // Built only while somebody is signed in; a progress indicator otherwise.
    CenteredLoader {
        anchors.fill: parent
        visible: !view.signedIn
    }
    BarcodeScannerLoader {
        anchors.fill: parent
        visible: view.signedIn
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            PatientDetailsHeader { Layout.fillWidth: true }
            RouterView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                router: view.routePage ? view.routePage.childRouter : null
            }
        }
    }

    // Only Patient users have the drawer: staff come from the list, and go back to it.
    Loader {
        id: drawer
        active: view.patientUser
        sourceComponent: Component {
            ZQVDrawer {
                parent: view // qmllint disable unqualified
            }
        }
    }
}
