import QtQuick
import Zqv

// A drug's page: its DrugDetailsBloc, asked for the route's drug as the page opens, its
// barcode lookup, and the tabs. The patient whose results the gene tab shows is the route's, else the signed-in
// patient's.
BlocProvider {
    id: screen

    property RoutePage routePage: null
    property int drugId: 0
    /// The route's patient, when it names one.
    property var pateintId
    property BlocBase authBloc: BlocProvider.of("AuthBloc")
    readonly property var patientId: pateintId !== undefined && pateintId !== null ? pateintId
        : (authBloc ? DrugUtils.signedInPatientId(authBloc.state) : undefined)
    readonly property alias view: view

    type: "DrugDetailsBloc"
    lazy: false
    onCreated: bloc => bloc.send("drugRequested", { drugId: screen.drugId })

    BlocProvider {
        anchors.fill: parent
        type: "BarcodeScanningBloc"

        // Read by the gene tab only, and made when it first shows the patient's genes.
        BlocProvider {
            anchors.fill: parent
            type: "PatientDrugDetailsBloc"
            args: [screen.patientId ?? 0]
            onCreated: holder => holder.send("drugRequested", { drugId: screen.drugId })

            DrugDetailsMobileView {
                id: view
                anchors.fill: parent
                routePage: screen.routePage
                patientId: screen.patientId
                initialTab: "product"
            }
        }
    }
}
