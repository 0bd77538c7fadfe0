import QtQuick
import Zqv

// Words in at most `collapsedLines` lines with a "Show More"/"Show Less" link; the caller
// keeps `expanded` and flips it on `toggled`.
Column {
    id: root

    property var words: []
    property int collapsedLines: 6
    property bool expanded: false

    signal toggled()

    topPadding: 5

    ZQVSelectableText {
        objectName: "words"
        width: root.width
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
        activeFocusOnTab: true
        Keys.onSpacePressed: root.toggled()
        Keys.onReturnPressed: root.toggled()
        Keys.onEnterPressed: root.toggled()
        TapHandler { onTapped: root.toggled() }
        ZqvFocusRing {}
    }
}
