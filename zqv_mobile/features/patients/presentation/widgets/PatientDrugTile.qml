import QtQuick
import QtQuick.Layouts
import Zqv

// One drug of the patient: its name and class, the recommendation flag in its colour and
// the clinical significance as a badge.
Item {
    id: root

    objectName: "drugRow_" + (drug.id ?? "")
    property var drug: ({})
    readonly property var flagColor: AppColors.drugsSignificanceFlag(drug.clinicalRecommendationFlag ?? "")

    signal tapped()

    implicitHeight: content.implicitHeight + 20

    RowLayout {
        id: content
        y: 10
        width: parent.width
        spacing: 10
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: Strings.toTitleCase(root.drug.name ?? "")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyLarge
                color: AppTheme.textColor
            }
            Text {
                Layout.fillWidth: true
                text: root.drug.drugClass ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: AppTheme.bodyMedium.family
                font.pixelSize: AppTheme.bodyMedium.pixelSize
                font.italic: true
                color: AppColors.grey
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop | Qt.AlignRight
            spacing: 4
            Text {
                objectName: "recommendationFlag"
                Layout.alignment: Qt.AlignRight
                text: root.drug.clinicalRecommendationFlag ?? ""
                textFormat: Text.PlainText
                font.family: AppTheme.bodyMedium.family
                font.pixelSize: AppTheme.bodyMedium.pixelSize
                font.weight: Font.DemiBold
                color: root.flagColor !== undefined ? root.flagColor : AppTheme.textColor
            }
            ZQVBadge {
                Layout.alignment: Qt.AlignRight
                color: "#1E65BA"
                text: root.drug.clinicalSignificance ?? ""
            }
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
