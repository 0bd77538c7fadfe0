import QtQuick
import QtQuick.Layouts
import Zqv

// One disease of the patient: its name, the significance coloured by its score, the genes,
// and, when the disease is in the medical or family history, a line of badges.
Item {
    id: root

    objectName: "diseaseRow_" + (disease.id ?? "")
    property var disease: ({})
    readonly property var analysis: disease.sampleAnalysis ?? []
    readonly property bool history: !!disease.medicalHistory || !!disease.familyHistory
    readonly property string source: analysis.length > 0
        ? PatientDetailsRules.sourceBadge(analysis[0].clinicalEvidenceSource) : ""

    signal tapped()

    implicitHeight: content.implicitHeight + 20

    ColumnLayout {
        id: content
        y: 10
        width: parent.width
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Text {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                text: root.disease.name ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyLarge
                color: AppTheme.textColor
            }
            ColumnLayout {
                Layout.preferredWidth: 150
                Layout.maximumWidth: 150
                spacing: 2
                Text {
                    objectName: "significance"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.Wrap
                    text: PatientDetailsRules.classification(root.disease.clinicalSignificanceClassification ?? "")
                    textFormat: Text.PlainText
                    font.family: AppTheme.bodyMedium.family
                    font.pixelSize: AppTheme.bodyMedium.pixelSize
                    font.weight: Font.Bold
                    color: DiseaseGeneDisplay.significanceColor(root.disease.clinicalSignificanceScore ?? NaN)
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.Wrap
                    text: root.analysis.map(a => a.gene).join(", ")
                    textFormat: Text.PlainText
                    font: AppTheme.bodyMedium
                    color: "#424242"
                }
            }
        }
        Flow {
            objectName: "historyBadges"
            Layout.fillWidth: true
            visible: root.history
            spacing: 6
            ZQVBadge { visible: !!root.disease.medicalHistory; color: "#1E65BA"; text: "Medical History" }
            ZQVBadge { visible: !!root.disease.familyHistory; color: "#1E65BA"; text: "Family History" }
            ZQVBadge { visible: root.source !== ""; color: "#1E65BA"; text: root.source }
        }
    }

    // Reached by Tab too; Space or Enter opens it as a tap does.
    activeFocusOnTab: true
    Keys.onSpacePressed: root.tapped()
    Keys.onReturnPressed: root.tapped()
    Keys.onEnterPressed: root.tapped()
    // On the row's edge: the rows stand one under another.
    ZqvFocusRing { outset: 0 }
    TapHandler { onTapped: root.tapped() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
