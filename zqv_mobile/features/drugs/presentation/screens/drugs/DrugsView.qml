import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The catalogue's page: the bar with the title (from 470 wide), the search box, the scan
// button and, for a patient, the watchlists button; the drawer; the list.
Page {
    id: view

    property SearchBloc searchBloc: BlocProvider.of("DrugsListSearchBloc") as SearchBloc
    property BlocBase authBloc: BlocProvider.of("AuthBloc")
    /// The signed-in patient's id, or undefined: only a patient with a record has watchlists.
    readonly property var patientId: authBloc ? DrugUtils.signedInPatientId(authBloc.state) : undefined

    // An outlined square button with a white medication icon.
    component WatchlistsButton: AbstractButton {
        id: button
        padding: 0
        implicitWidth: 28
        implicitHeight: 28
        Accessible.name: "Watchlists"
        contentItem: Item {
            ZqvIcon {
                anchors.centerIn: parent
                width: 20
                height: 20
                name: "medication_sharp"
                color: "#FFFFFF"
            }
        }
        background: Rectangle {
            color: "transparent"
            radius: 4
            border.width: 1
            border.color: "#FFFFFF"
            ZqvInk { anchors.fill: parent; inkColor: "#33FFFFFF"; enabled: false }
        }
        ZqvFocusRing { shown: button.visualFocus; controlRadius: 4 }
    }

    header: ZQVAppBar {
        toolbarHeight: 60
        hasDrawer: true
        onMenuRequested: drawer.open()

        titleItem: RowLayout {
            anchors.fill: parent
            spacing: 0

            Text {
                objectName: "drugsTitle"
                visible: view.Window.width >= Responsive.mobile
                Layout.rightMargin: 20
                text: Translations.translate("drugs.title").toUpperCase()
                textFormat: Text.PlainText
                font: AppTheme.titleLarge
                color: "#FFFFFF"
            }
            ZQVSearchField {
                objectName: "drugsSearchField"
                Layout.fillWidth: true
                bloc: view.searchBloc
            }
            HSpace { space: 10 }
            ZQVBarcodeScannerButton {
                objectName: "drugsScanButton"
            }
            WatchlistsButton {
                objectName: "watchlistsButton"
                visible: view.patientId !== undefined
                Layout.leftMargin: 6
                onClicked: view.StackRouter.router.pushNamed("WatchlistRoute", { patientId: view.patientId })
            }
            HSpace { space: 10 }
        }
    }

    DrugListView {
        anchors.fill: parent
    }

    ZQVDrawer {
        id: drawer
        parent: view
    }
}
