pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zqv

// A summary of the first department's variants and one card per department: stacked when
// the tab is narrower than 470, else the summary beside the cards. The whole scrolls.
Item {
    id: overview

    required property var blocState
    readonly property var departments: blocState.departments
    readonly property bool wide: width >= Responsive.mobile

    Text {
        anchors.centerIn: parent
        visible: overview.departments.length === 0
        text: "No departments"
        textFormat: Text.PlainText
        font: AppTheme.bodyLarge
        color: AppTheme.textColor
    }

    Flickable {
        objectName: "departmentsView"
        anchors.fill: parent
        visible: overview.departments.length > 0
        clip: true
        contentHeight: padding.implicitHeight + 20
        boundsBehavior: ScrollBehaviorModified.scrollPhysics

        ResponsivePadding {
            id: padding
            width: parent.width
            GridLayout {
                width: parent.width
                columns: overview.wide ? 2 : 1
                columnSpacing: 40
                rowSpacing: 20
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    spacing: 15
                    Text {
                        Layout.fillWidth: true
                        text: Translations.translate("patients.details.dashboard.summary")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.titleLarge
                        color: AppTheme.textColor
                    }
                    Text {
                        objectName: "departmentSummary"
                        Layout.fillWidth: true
                        text: PatientDetailsRules.departmentSummary(overview.departments[0] ?? {})
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.bodyMedium
                        color: AppTheme.textColor
                    }
                    Repeater {
                        model: PatientDetailsRules.departmentSummaryLines(overview.departments[0] ?? {})
                        Text {
                            required property string modelData
                            Layout.fillWidth: true
                            text: modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.bodyMedium
                            color: AppTheme.textColor
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    spacing: 20
                    Repeater {
                        model: overview.departments
                        DepartmentCard {
                            required property var modelData
                            Layout.fillWidth: true
                            department: modelData
                        }
                    }
                }
            }
        }
    }
}
