import QtQuick
import Zqv

// The "" child of the patient details page: the tabs for the signed-in account, built only
// while somebody is signed in. The tabs follow the account, never whether the page is
// visible: while another page covers this one (the kit activation, a drill-down) they and
// their pages stay as they are, and a page hidden behind the chosen tabs is never made.
Item {
    id: body

    property RoutePage routePage: null

    SingleStateBuilder {
        anchors.fill: parent
        blocType: "AuthBloc"
        caseName: "authenticated"
        builder: PatientDetailsTabs {
            required property var blocState
            userType: blocState.account.userType
        }
    }
}
