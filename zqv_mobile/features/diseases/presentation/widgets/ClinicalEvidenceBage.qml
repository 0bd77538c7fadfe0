import QtQuick
import Zqv

// A clinical evidence level as a coloured box, 100 wide: the level's name, capitalised,
// white and bold on the level's colour, 10 from the sides and `verticalPadding` from the
// top and bottom.
Rectangle {
    id: root

    /// "actionable", "significant", "notable" or "exploratory".
    property string evidence
    property real verticalPadding: 0

    implicitWidth: 100
    implicitHeight: label.implicitHeight + 2 * verticalPadding
    radius: 5
    color: DiseaseDisplay.evidenceColor(evidence)

    Text {
        id: label
        objectName: "evidenceLabel"
        x: 10
        y: root.verticalPadding
        width: root.width - 20
        text: DiseaseDisplay.evidenceLabel(root.evidence)
        textFormat: Text.PlainText
        font: Qt.font({ family: AppTheme.fontFamily, pixelSize: 14, weight: Font.Bold })
        color: "#FFFFFF"
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
