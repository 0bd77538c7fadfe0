import QtQuick
import Zqv

// Shows `child` to accounts that may see a patient's results (staff always, a Patient user
// once the analysis is completed) and `fallback` to the others; a progress indicator while
// nobody is signed in. The signed-in account decides, never the patient shown.
Item {
    id: root

    property Component child: null
    property Component fallback: null
    property BlocBase authBloc: BlocProvider.of("AuthBloc")
    readonly property var authState: authBloc ? authBloc.state : ({})
    /// "results", "kitPage", "statusPage", or "" while nobody is signed in.
    readonly property string access: PatientDetailsRules.dataAccess(authState)
    readonly property alias item: loader.item

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: root.access === "" ? loading
                       : root.access === "results" ? root.child : root.fallback
    }

    Component {
        id: loading
        CenteredLoader {}
    }
}
