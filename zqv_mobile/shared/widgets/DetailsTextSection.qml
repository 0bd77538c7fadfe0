import QtQuick
import Zqv

// A collapsible text: a chevron and the title; tapped, the lines below it (joined, one
// pass of "\n\n" → "\n", trimmed).
Column {
    id: root

    property string title
    property var lines: []
    property bool expanded: false
    property font titleFont: AppTheme.titleSmall
    property color titleColor: AppTheme.textColor

    readonly property string bodyText: lines.join("\n").replace(/\n\n/g, "\n").trim()

    Item {
        width: root.width
        implicitHeight: header.implicitHeight + 8
        Row {
            id: header
            x: -5
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            ZqvIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                name: "chevron_right"
                color: AppColors.grey
                rotation: root.expanded ? 90 : 0
                Behavior on rotation { NumberAnimation { duration: 150 } }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                textFormat: Text.PlainText
                font: root.titleFont
                color: root.titleColor
            }
        }
        ZqvInk {
            anchors.fill: parent
            focusable: true
            onClicked: root.expanded = !root.expanded
        }
    }

    Item { visible: root.expanded; implicitHeight: 5 }

    // Made the first time the section opens, then kept.
    Loader {
        width: root.width
        active: root.expanded || item !== null
        visible: root.expanded
        sourceComponent: ZQVSelectableText {
            objectName: "sectionBody"
            plainText: root.bodyText // qmllint disable unqualified
        }
    }
}
