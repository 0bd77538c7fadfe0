pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// One gene record as three rows of label and value. From a 470 wide window the labels take
// the width of the widest; below it the two columns share the width.
GridLayout {
    id: root

    /// A PatientDepartmentDetailsRecord.
    property var record

    readonly property bool evenColumns: Window.width < 470
    readonly property var rows: record ? [
        [Translations.translate("patients.details.departments.details.gene_mutation"), record.gene],
        [Translations.translate("patients.details.departments.details.clinical_Significance_classification"),
         Strings.toHumanReadable(record.clinicalSignificanceClassification)],
        [Translations.translate("patients.details.departments.details.medical_history"),
         MedicalHistoryHelper.formatMedicalHistoryString(record.medicalHistory > 0, record.familyHistory > 0)]
    ] : []

    columns: 2
    columnSpacing: 10
    rowSpacing: 5

    Repeater {
        model: root.rows.length * 2

        Label {
            required property int index
            readonly property bool isValue: index % 2 === 1
            Layout.fillWidth: isValue || root.evenColumns
            Layout.preferredWidth: root.evenColumns ? 1 : -1
            text: root.rows[Math.floor(index / 2)][index % 2]
            textFormat: Text.PlainText
            font.family: AppTheme.bodyMedium.family
            font.pixelSize: AppTheme.bodyMedium.pixelSize
            font.bold: isValue
            wrapMode: Text.Wrap
        }
    }
}
