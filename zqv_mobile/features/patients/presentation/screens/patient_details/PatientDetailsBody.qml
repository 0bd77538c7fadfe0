import QtQuick
import Zqv

// The "" child of the patient details page: the tabs for the signed-in account.
Item {
    id: body

    property RoutePage routePage: null
    property BlocBase authBloc: BlocProvider.of("AuthBloc")
    readonly property var authState: authBloc ? authBloc.state : ({})

    PatientDetailsTabs {
        anchors.fill: parent
        visible: body.authState.case === "authenticated"
        userType: visible ? body.authState.account.userType : ""
    }
}
