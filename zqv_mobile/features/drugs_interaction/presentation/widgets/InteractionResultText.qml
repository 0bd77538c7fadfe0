import QtQuick
import Zqv

// A line in the middle of a result view: a hint or why there is nothing to show.
Text {
    objectName: "interactionResultText"
    anchors.centerIn: parent
    width: parent ? parent.width - 40 : 0
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
    font: AppTheme.bodyLarge
    color: AppTheme.textColor
}
