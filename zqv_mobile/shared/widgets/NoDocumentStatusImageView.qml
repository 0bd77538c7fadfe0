import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The empty page of the documents tab.
ScrollView {
    id: root

    property string title
    property string subtitle

    contentWidth: availableWidth

    Binding {
        target: root.contentItem
        property: "boundsBehavior"
        value: ScrollBehaviorModified.scrollPhysics
    }

    ResponsivePadding {
        width: root.availableWidth
        ColumnLayout {
            width: parent.width
            spacing: 0
            Item { implicitHeight: 20 }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 10
                Layout.rightMargin: 10
                text: root.title === "" ? "Documents Were Not Found" : root.title
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: AppTheme.titleLarge
                color: AppTheme.textColor
            }
            Item { visible: root.subtitle !== ""; implicitHeight: 10 }
            Text {
                visible: root.subtitle !== ""
                Layout.fillWidth: true
                Layout.leftMargin: 10
                Layout.rightMargin: 10
                text: root.subtitle
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.textColor
            }
            Item { implicitHeight: 20 }
            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: 200
                Layout.preferredWidth: 200 * (sourceSize.height > 0 ? sourceSize.width / sourceSize.height : 1)
                source: "qrc:/assets/images/no_docx.png"
                fillMode: Image.PreserveAspectFit
            }
            Item { implicitHeight: 20 }
        }
    }
}
