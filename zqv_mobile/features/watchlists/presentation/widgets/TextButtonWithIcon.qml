import QtQuick
import QtQuick.Controls
import Zqv

// A link of the watchlist pages: the label and a small icon in the link colour, underlined.
AbstractButton {
    id: root

    property string iconName

    padding: 4

    contentItem: Column {
        spacing: 0
        Row {
            spacing: 5
            Text {
                text: root.text
                textFormat: Text.PlainText
                font: AppTheme.bodyMedium
                color: "#1E65BA"
            }
            ZqvIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                name: root.iconName
                color: "#1E65BA"
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: "#1E65BA"
        }
    }
    background: Rectangle { radius: 4; color: root.down ? "#141E65BA" : "transparent" }
    ZqvFocusRing { shown: root.visualFocus; controlRadius: 4 }
}
