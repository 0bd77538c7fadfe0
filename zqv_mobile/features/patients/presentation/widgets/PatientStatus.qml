import QtQuick
import Zqv

// The analysis status's label in blue. Where it wraps, it wraps between words; a cell that
// holds it is at least `longestWordWidth` wide, so no word is broken.
Text {
    id: root

    required property var patient
    readonly property real longestWordWidth:
        Math.ceil(Math.max(0, ...text.split(" ").map(word => metrics.advanceWidth(word))))

    text: patient.statusString
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font: AppTheme.bodyMedium
    color: "#4394D5"

    FontMetrics {
        id: metrics
        font: root.font
    }
}
