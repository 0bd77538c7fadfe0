import QtQuick
import Zqv

// The departments tab: the patient's departments once loaded (a progress indicator before,
// and after a failure until the next refresh).
SingleStateBuilder {
    objectName: "patientDepartmentsTab"
    blocType: "PatientDepartmentsBloc"
    caseName: "loaded"
    builder: PatientDepartmentsOverview {}
}
