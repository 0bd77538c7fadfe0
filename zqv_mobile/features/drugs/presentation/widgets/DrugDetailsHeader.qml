import QtQuick
import Zqv

// "Drug Name" over the name and, when there are any, the brand names in brackets; the
// line can be selected and copied.
Column {
    id: root

    property string name
    /// The brand names joined, or empty when there are none.
    property string brandNames

    spacing: 5

    Text {
        width: root.width
        text: "Drug Name"
        textFormat: Text.PlainText
        font: AppTheme.detailsTitleFont
        color: AppTheme.detailsTitleColor
    }
    ZQVSelectableText {
        objectName: "drugHeaderName"
        width: root.width
        plainText: root.name + " " + (root.brandNames !== "" ? "(" + root.brandNames + ")" : "")
    }
}
