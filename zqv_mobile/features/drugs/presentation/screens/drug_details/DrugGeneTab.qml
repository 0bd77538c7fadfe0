import QtQuick
import QtQuick.Controls
import Zqv

// The "Gene" tab of a drug: the patient's phenotypes and published annotations for it. What
// it shows follows the account and the pages that led to the drug.
Item {
    id: tab

    readonly property BlocBase authBloc: BlocProvider.of("AuthBloc")
    readonly property StackRouter router: StackRouter.router
    readonly property string shown: DrugGeneTabRules.tabCase(authBloc ? authBloc.state : ({}),
                                                             router ? router.stackNames() : [])

    Loader {
        anchors.fill: parent
        sourceComponent: tab.shown === "guest" ? guest
                       : tab.shown === "patientsOnly" ? patientsOnly
                       : tab.shown === "genes" ? genes
                       : tab.shown === "wrapperOnly" ? wrapperOnly : null
    }

    Component {
        id: guest
        UnAuthenticatedTeaser {}
    }
    Component {
        id: patientsOnly
        NoDocumentStatusImageView {
            objectName: "geneDataPatientsOnly"
            title: "No data available"
            subtitle: "Gene information is available only for patients."
        }
    }
    Component {
        id: wrapperOnly
        PatientDetailsDataWrapper {
            child: Component { Item {} }
        }
    }
    Component {
        id: genes
        PatientDetailsDataWrapper {
            child: Component {
                SingleStateBuilder {
                    blocType: "PatientDrugDetailsBloc"
                    caseName: "loaded"
                    builder: DrugGenesView {}
                    orElse: notFoundOrLoading // qmllint disable unqualified
                }
            }
        }
    }
    Component {
        id: notFoundOrLoading
        Loader {
            readonly property BlocBase bloc: BlocProvider.of("PatientDrugDetailsBloc")
            sourceComponent: bloc && bloc.state["case"] === "notFound" ? notFound : loading
            Component {
                id: notFound
                NoDocumentStatusImageView {
                    objectName: "geneDataNotFound"
                    title: "Gene information for this drug was not found"
                }
            }
            Component {
                id: loading
                CenteredLoader {}
            }
        }
    }
}
