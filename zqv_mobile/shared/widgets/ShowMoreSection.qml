import QtQuick
import QtQuick.Layouts
import Zqv

// Words in at most `collapsedLines` lines with a "Show More"/"Show Less" link; the caller
// keeps `expanded` and flips it on `toggled`.
ColumnLayout {
    id: root

    property var words: []
    property int collapsedLines: 6
    property bool expanded: false

    signal toggled()

    spacing: 0

    Item { implicitHeight: 5 }

    ZQVSelectableText {
        objectName: "words"
        Layout.fillWidth: true
        plainText: root.words.join(" ")
        maxLines: root.expanded ? 0 : root.collapsedLines
    }

    Text {
        objectName: "toggle"
        text: root.expanded ? "Show Less" : "Show More"
        font: AppTheme.bodyMedium
        color: AppColors.link
        topPadding: 4
        bottomPadding: 4
        TapHandler { onTapped: root.toggled() }
    }
}
