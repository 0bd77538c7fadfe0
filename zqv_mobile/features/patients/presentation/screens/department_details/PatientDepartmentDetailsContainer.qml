import QtQuick
import Zqv

// The page of one department of a patient: a PatientDepartmentsDetailsBloc for the
// patient, which loads the department's diseases as soon as the page opens.
Item {
    id: root

    property RoutePage routePage: null
    property int patientId
    property string departmentName
    /// The disease ids joined by ",".
    property string diseaseIds
    property int selectedDiseaseId

    BlocProvider {
        anchors.fill: parent
        type: "PatientDepartmentsDetailsBloc"
        args: [root.patientId]
        lazy: false
        onCreated: holder => (holder as PatientDepartmentsDetailsBloc).refresh(
                       root.departmentName, root.diseaseIds, root.selectedDiseaseId)

        PatientDepartmentDetailsView {
            anchors.fill: parent
        }
    }
}
