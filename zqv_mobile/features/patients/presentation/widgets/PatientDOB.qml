import QtQuick
import Zqv

// The birth date ("MM/dd/yyyy"); nothing without one.
Text {
    required property var patient

    visible: text !== ""
    text: patient.dob
    textFormat: Text.PlainText
    font: AppTheme.bodyMedium
    color: AppTheme.textColor
}
