pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zqv

// The diseases found for the patient: one section per clinical evidence, strongest first,
// every section shown even when empty. A row opens the disease's details for this patient.
Item {
    id: sections

    required property var blocState
    readonly property var groups: blocState.diseases
    readonly property var evidenceOrder: ["actionable", "significant", "notable", "exploratory"]
    property PatientDetailsBloc detailsBloc: BlocProvider.of("PatientDetailsBloc") as PatientDetailsBloc

    function groupOf(evidence) {
        return sections.groups.find(g => g.clinicalEvidence === evidence);
    }

    function openDisease(diseaseId) {
        const router = StackRouter.router;
        if (router && sections.detailsBloc)
            router.pushNamed("DiseasesRoute", {}, [{ name: "DiseaseDetailsRoute",
                                 fields: { id: diseaseId, pateintId: sections.detailsBloc.patientId } }]);
    }

    NoDocumentStatusImageView {
        anchors.fill: parent
        visible: sections.groups.length === 0
        title: "Data not available"
    }

    Flickable {
        objectName: "patientDiseaseList"
        anchors.fill: parent
        visible: sections.groups.length > 0
        clip: true
        contentHeight: column.implicitHeight + 60
        boundsBehavior: ScrollBehaviorModified.scrollPhysics

        ColumnLayout {
            id: column
            x: Responsive.horizontalPadding(sections.Window.width)
            y: 20
            width: parent.width - 2 * x
            spacing: 15
            Repeater {
                model: sections.evidenceOrder
                ColumnLayout {
                    id: section
                    required property string modelData
                    readonly property var group: sections.groupOf(modelData)
                    readonly property var rows: group ? group.diseases : []
                    Layout.fillWidth: true
                    spacing: 5
                    RowLayout {
                        spacing: 10
                        ZQVBadge {
                            objectName: "evidenceBadge_" + section.modelData
                            fixedWidth: 140
                            color: DiseaseDisplay.evidenceColor(section.modelData)
                            text: section.modelData.toUpperCase()
                            textFont: Qt.font({ family: AppTheme.fontFamily, pixelSize: AppTheme.titleSmall.pixelSize, weight: Font.Bold })
                        }
                        Text {
                            objectName: "evidenceCount_" + section.modelData
                            text: section.rows.length + " IDENTIFIED"
                            textFormat: Text.PlainText
                            font: AppTheme.bodyMedium
                            color: AppTheme.textColor
                        }
                    }
                    Repeater {
                        model: section.rows
                        ColumnLayout {
                            id: row
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            spacing: 0
                            Rectangle {
                                visible: row.index > 0
                                Layout.fillWidth: true
                                Layout.preferredHeight: 1
                                color: "#1F000000"
                            }
                            DiseaseListTile {
                                Layout.fillWidth: true
                                disease: row.modelData
                                onTapped: sections.openDisease(row.modelData.id)
                            }
                        }
                    }
                }
            }
        }
    }
}
