import QtQuick
import Zqv

// The analysis status's label in blue.
Text {
    required property var patient

    text: patient.statusString
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font: AppTheme.bodyMedium
    color: "#4394D5"
}
