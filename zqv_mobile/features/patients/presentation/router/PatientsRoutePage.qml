import QtQuick
import QtQuick.Controls
import Zqv

// The patients section. Staff see its nested routes (the list first); a patient account
// goes straight to the details of its own record. A new patient account has no record yet
// (its kit is not activated): it gets the kit page, and once the activation has made the
// record (the account is read again) that record opens.
Item {
    id: root

    property RoutePage routePage: null
    property BlocBase authBloc: BlocProvider.of("AuthBloc")

    SingleStateBuilder {
        anchors.fill: parent
        bloc: root.authBloc
        caseName: "authenticated"
        builder: Item {
            id: section

            required property var blocState
            readonly property var account: blocState.account
            readonly property bool patientUser: account.userType === "Patient"
            readonly property var ownId: account.patients && account.patients.length > 0
                ? account.patients[0] : undefined
            property bool ready: !patientUser

            // A patient's stack is set before anything is shown, so the list is never built.
            // The host hands the page its route page once the page is made.
            function showOwnRecord() {
                if (!ready && patientUser && ownId !== undefined && root.routePage) // qmllint disable unqualified
                    ready = PatientNavigation.showOwnRecord(root.routePage.childRouter, ownId) // qmllint disable unqualified
            }
            Component.onCompleted: showOwnRecord()
            onOwnIdChanged: showOwnRecord()
            Connections {
                target: root // qmllint disable unqualified
                function onRoutePageChanged() { section.showOwnRecord() }
            }

            Page {
                id: ownKitPage
                objectName: "noPatientRecord"
                anchors.fill: parent
                visible: section.patientUser && section.ownId === undefined
                header: ZQVAppBar {
                    title: Translations.translate("patients.title")
                    hasDrawer: true
                    onMenuRequested: noRecordDrawer.open()
                }
                Loader {
                    anchors.fill: parent
                    active: ownKitPage.visible
                    sourceComponent: Component {
                        PatientDetailsKitNotActivated {}
                    }
                }
                ZQVDrawer {
                    id: noRecordDrawer
                    // Only while this page shows (a drawer's parent is the window's overlay).
                    interactive: section.patientUser && section.ownId === undefined
                }
            }

            RouterView {
                anchors.fill: parent
                router: section.ready && root.routePage ? root.routePage.childRouter : null // qmllint disable unqualified
            }
        }
    }
}
