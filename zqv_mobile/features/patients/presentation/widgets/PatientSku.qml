import QtQuick
import Zqv

// The patient's kit code, or "N/A".
Text {
    required property var patient

    text: patient.formattedSku
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font: AppTheme.bodyMedium
    color: AppTheme.textColor
}
