import QtQuick
import Zqv

// The documents tab: the loaded record's documents for accounts that may see results, the
// empty-documents view for the others.
PatientDataWrapper {
    objectName: "patientDocumentsTab"
    fallback: NoDocumentStatusImageView {}
    child: SingleStateBuilder {
        blocType: "PatientDetailsBloc"
        caseName: "loaded"
        builder: PatientDocumentList {}
    }
}
