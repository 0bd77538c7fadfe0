import QtQuick
import Zqv

// The phone number as 000-000-0000; nothing without one.
Text {
    required property var patient

    visible: text !== ""
    text: patient.phone
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font: AppTheme.bodyMedium
    color: AppTheme.textColor
}
