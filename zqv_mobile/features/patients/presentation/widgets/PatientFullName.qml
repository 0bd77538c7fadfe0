import QtQuick
import Zqv

// The patient's name, surname first, on one line.
Text {
    required property var patient

    text: patient.fullName
    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    font.family: "OpenSans"
    font.pixelSize: AppTheme.titleLarge.pixelSize
    font.weight: Font.Normal
    color: AppTheme.textColor
}
