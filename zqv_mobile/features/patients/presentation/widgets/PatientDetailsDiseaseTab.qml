import QtQuick
import Zqv

// The disease tab: the patient's diseases once loaded, behind the access wrapper.
PatientDetailsDataWrapper {
    objectName: "patientDiseaseTab"
    child: SingleStateBuilder {
        blocType: "PatientDiseaseListBloc"
        caseName: "loaded"
        builder: PatientDiseaseSections {}
    }
}
