import QtQuick
import Zqv

// Text on `maxLines` lines that elides at any character, not only at a word end.
Text {
    id: root

    property string plainText
    property int maxLines: 1

    text: ZqvKit.breakAnywhere(plainText)
    textFormat: Text.PlainText
    font: AppTheme.bodyMedium
    color: AppTheme.textColor
    wrapMode: maxLines > 1 ? Text.WrapAnywhere : Text.NoWrap
    maximumLineCount: maxLines
    elide: Text.ElideRight
}
