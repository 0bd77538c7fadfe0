import QtQuick
import Zqv

// A grey section title, 5 above its content (which fills the width).
Column {
    id: root

    property string title
    default property alias content: slot.data

    spacing: 5

    Text {
        width: root.width
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.detailsTitleFont
        color: AppTheme.detailsTitleColor
    }
    Column {
        id: slot
        width: root.width
        onWidthChanged: fit()
        onChildrenChanged: fit()
        function fit() {
            for (let i = 0; i < children.length; ++i)
                children[i].width = width
        }
    }
}
