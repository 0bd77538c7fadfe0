import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The stage of the signed-in account's analysis: a title, a description and an
// illustration, centred.
ScrollView {
    id: root

    objectName: "patientStatusPage"
    property BlocBase authBloc: BlocProvider.of("AuthBloc")
    /// {title, description, image}
    readonly property var status: PatientDetailsRules.statusPage(authBloc ? authBloc.state : ({}))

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
            spacing: 10
            Text {
                objectName: "patientStatusTitle"
                Layout.fillWidth: true
                text: root.status.title ?? ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: AppTheme.titleLarge
                color: AppTheme.textColor
            }
            Text {
                Layout.fillWidth: true
                text: root.status.description ?? ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.textColor
            }
            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: 240
                Layout.preferredWidth: 240
                source: root.status.image ?? ""
                fillMode: Image.PreserveAspectFit
            }
        }
    }
}
