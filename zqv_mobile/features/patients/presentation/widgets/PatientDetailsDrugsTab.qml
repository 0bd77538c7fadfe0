import QtQuick
import Zqv

// The drugs tab: the patient's drugs once loaded, behind the access wrapper.
PatientDetailsDataWrapper {
    objectName: "patientDrugsTab"
    child: SingleStateBuilder {
        blocType: "PatientDrugListBloc"
        caseName: "loaded"
        builder: PatientDrugGroups {}
    }
}
