import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The "Gene" tab of a disease: what the patient's analysis found for it. Guests are asked
// to sign in; patients see their own results, clinicians a patient's when the disease was
// opened from that patient's record, and nobody else has a patient to show.
Item {
    id: page

    objectName: "diseaseGenePage"

    /// The patient the disease was opened for, 0 when none.
    property int patientId: 0

    readonly property BlocBase authBloc: BlocProvider.of("AuthBloc")
    readonly property var authState: authBloc ? authBloc.state : ({})
    readonly property string authCase: authState["case"] ?? ""
    readonly property bool patientUser: authCase === "authenticated"
                                        && authState.account.userType === "Patient"

    /// Whether the tab has shown: a page that reads no patient's results (a guest's, or a
    /// clinician's without a patient) is made then; a patient's results are asked for at once.
    property bool shown: false
    onVisibleChanged: if (visible) shown = true
    Component.onCompleted: shown = visible

    Loader {
        anchors.fill: parent
        sourceComponent: page.authCase === "unauthenticated" ? (page.shown ? guest : null)
                       : page.authCase !== "authenticated" ? null
                       : page.patientUser || page.patientId > 0 ? patientData
                       : page.shown ? patientsOnly : null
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
        id: patientData
        PatientDetailsDataWrapper {
            child: Component {
                SingleStateBuilder {
                    blocType: "PatientDiseaseDetailsBloc"
                    caseName: "loaded"
                    builder: DiseaseGeneData {}
                    orElse: notFoundOrLoading // qmllint disable unqualified
                }
            }
        }
    }
    Component {
        id: notFoundOrLoading
        Loader {
            readonly property BlocBase bloc: BlocProvider.of("PatientDiseaseDetailsBloc")
            sourceComponent: bloc && bloc.state["case"] === "notFound" ? notFound : loading
            Component {
                id: notFound
                NoDocumentStatusImageView {
                    objectName: "geneDataNotFound"
                    title: "Gene information for this disease was not found"
                }
            }
            Component {
                id: loading
                CenteredLoader {}
            }
        }
    }

    component Value: ZQVSelectableText {
        width: parent ? parent.width : 0
        font: AppTheme.bodyMedium
    }

    component DiseaseGeneData: Flickable {
        id: data
        required property var blocState
        readonly property var disease: blocState.disease
        readonly property var variants: disease.variants ?? []
        readonly property var strongest: DiseaseGeneDisplay.strongestVariant(variants)

        objectName: "diseaseGeneData"
        clip: true
        contentHeight: padding.implicitHeight + 20
        boundsBehavior: ScrollBehaviorModified.scrollPhysics

        ResponsivePadding {
            id: padding
            width: data.width

            Label {
                width: parent.width
                text: data.disease.disease.name
                textFormat: Text.PlainText
                font: AppTheme.titleLarge
                wrapMode: Text.Wrap
            }
            VSpace { space: 15 }
            DetailsTextTitleSection {
                width: parent.width
                title: "Clinical Evidence"
                ClinicalEvidenceBage {
                    evidence: data.disease.disease.clinicalEvidence
                    verticalPadding: 1
                }
            }
            DetailsTextTitleSection {
                width: parent.width
                title: "Genes"
                Value { plainText: DiseaseGeneDisplay.genes(data.variants) }
            }
            DetailsTextTitleSection {
                width: parent.width
                title: "Clinical Significance"
                Value {
                    objectName: "diseaseClinicalSignificance"
                    plainText: data.variants.length > 0
                               ? DiseaseGeneDisplay.humanised(data.strongest.clinicalSignificanceClassification)
                               : ""
                    font.weight: Font.Bold
                    color: DiseaseGeneDisplay.significanceColor(data.strongest.clinicalSignificanceScore ?? NaN)
                }
            }
            DetailsTextTitleSection {
                width: parent.width
                title: "Medical History"
                Value {
                    plainText: DiseaseGeneDisplay.historyLine(!!data.disease.disease.medicalHistory,
                                                             !!data.disease.disease.familyHistory)
                }
            }
            VSpace { space: 10 }
            Label {
                objectName: "variantCountLine"
                text: DiseaseGeneDisplay.countLine(data.variants.length)
                textFormat: Text.PlainText
                font: AppTheme.titleLarge
            }
            VSpace { space: 10 }
            Rectangle {
                visible: data.variants.length > 0
                width: parent.width
                implicitHeight: rows.implicitHeight
                radius: 5
                color: "transparent"
                border.width: 1
                border.color: "#28000000"

                Column {
                    id: rows
                    width: parent.width
                    Repeater {
                        id: variantRows
                        model: data.variants
                        // A row's own `data` (every item's children) hides the id above.
                        DiseaseVariantRow {
                            required property var modelData
                            required property int index
                            width: rows.width // qmllint disable unqualified
                            variant: modelData
                            last: index === variantRows.count - 1 // qmllint disable unqualified
                        }
                    }
                }
            }
        }
    }
}
