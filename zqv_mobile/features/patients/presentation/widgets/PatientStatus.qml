import QtQuick
import Zqv

// The analysis status's label in blue. Where it wraps, it wraps between words: the cell
// that holds it is at least as wide as its longest word, or as the longest word of any
// status.
Text {
    required property var patient

    text: patient.statusString
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font: AppTheme.bodyMedium
    color: "#4394D5"
}
