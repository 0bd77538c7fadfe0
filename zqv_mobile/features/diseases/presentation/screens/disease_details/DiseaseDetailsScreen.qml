import QtQuick
import Zqv

// One disease of the catalogue as a page of its own, with its own DiseaseDetailsBloc. The
// route's record brings the disease's `id` and, from a patient's pages, `pateintId`; `id`
// cannot be a QML property, so the page reads the record from its route page.
BlocProvider {
    id: screen

    property RoutePage routePage: null
    property var pateintId: undefined
    readonly property int diseaseId: recordOf(routePage).id ?? 0

    function recordOf(page: RoutePage): var {
        return page ? page.properties : {};
    }

    function request() {
        const details = screen.bloc;
        if (details && screen.diseaseId > 0)
            details.send("diseaseRequested", { diseaseId: screen.diseaseId });
    }

    type: "DiseaseDetailsBloc"
    onCreated: request()
    onDiseaseIdChanged: request()

    DiseaseGeneDataProvider {
        anchors.fill: parent
        patientId: screen.pateintId
        diseaseId: screen.diseaseId

        DiseaseDetailsView {
            anchors.fill: parent
            patientId: screen.pateintId
        }
    }
}
