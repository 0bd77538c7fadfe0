import QtQuick
import Zqv

// What the product pages need of the sign-in: whether the user is signed out, and the
// patient whose photos and note they show (the page's, else the signed-in patient's own).
QtObject {
    id: root

    property BlocBase authBloc: null
    /// The patient the page was opened for, when it was.
    property var pagePatientId: undefined

    readonly property var authState: authBloc ? authBloc.state : undefined
    readonly property string authCase: authState ? authState["case"] : "initial"
    readonly property bool signedOut: authCase === "unauthenticated"
    readonly property var account: authCase === "authenticated" ? authState.account : undefined
    readonly property bool isPatient: !!account && account.userType === "Patient"
    /// The signed-in account's own patient id; undefined for staff and for a patient
    /// account without one.
    readonly property var accountPatientId: isPatient && account.patients.length > 0 ? account.patients[0] : undefined
    readonly property var patientId: pagePatientId !== undefined && pagePatientId !== null ? pagePatientId : accountPatientId
    /// Whether "My Photos and Notes" is shown.
    readonly property bool showsPatientBlock: isPatient && patientId !== undefined
}
