import QtQuick
import QtQuick.Layouts
import Zqv

// A grey section title, 5 above its content.
ColumnLayout {
    id: root

    property string title
    default property alias content: slot.data

    spacing: 5

    Text {
        Layout.fillWidth: true
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.detailsTitleFont
        color: AppTheme.detailsTitleColor
    }
    Item {
        id: slot
        Layout.fillWidth: true
        implicitHeight: childrenRect.height
        onWidthChanged: {
            for (let i = 0; i < children.length; ++i)
                children[i].width = width
        }
    }
}
