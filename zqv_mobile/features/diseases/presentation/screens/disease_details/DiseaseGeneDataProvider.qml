import QtQuick
import Zqv

// Provides what the "Gene" page reads: a PatientDiseaseDetailsBloc for the route's patient,
// else for the signed-in patient, made when the page first reads it and asked for
// `diseaseId` then and at each later change.
BlocProvider {
    id: provider

    /// The patient the disease was opened for, when any.
    property var patientId
    property int diseaseId: 0
    readonly property BlocBase authBloc: BlocProvider.of("AuthBloc")
    readonly property var shownPatientId: patientId !== undefined && patientId !== null ? patientId
        : (authBloc ? DrugUtils.signedInPatientId(authBloc.state) : undefined)
    property bool made: false

    function request(holder: BlocBase) {
        if (holder && diseaseId > 0)
            holder.send("diseaseRequested", { diseaseId: diseaseId });
    }

    type: "PatientDiseaseDetailsBloc"
    args: [shownPatientId ?? 0]
    onCreated: holder => {
        made = true;
        request(holder);
    }
    onDiseaseIdChanged: if (made) request(bloc)
}
