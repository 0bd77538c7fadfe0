import QtQuick
import Zqv

// The therapeutic-area suggestions' row when no area matches. A file of its own: the
// suggestion list makes it in its own context, which a component of a bound file refuses.
Text {
    padding: 10
    text: "No items found"
    textFormat: Text.PlainText
    font: AppTheme.bodyMedium
    color: AppTheme.textColor
}
