pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zqv

// The list alone below 470 of its own width; list and detail side by side from there.
ScreenSizeBuilder {
    id: root

    required property Component listBuilder
    required property Component detailBuilder

    mobile: root.listBuilder
    desktop: Component {
        RowLayout {
            spacing: 0
            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                sourceComponent: root.listBuilder
            }
            Rectangle {
                Layout.fillHeight: true
                implicitWidth: 0
                color: AppColors.hairline
            }
            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                sourceComponent: root.detailBuilder
            }
        }
    }
}
