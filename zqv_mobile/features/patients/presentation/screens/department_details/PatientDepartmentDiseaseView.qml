pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zqv

// The categories of one disease of a department, each with its gene records.
Flickable {
    id: root

    /// A PatientDepartmentDetailsDisease.
    property var disease

    readonly property var categories: disease ? disease.categories : []

    clip: true
    contentHeight: column.implicitHeight
    boundsBehavior: ScrollBehaviorModified.scrollPhysics

    Column {
        id: column
        width: root.width

        VSpace { space: 15 }

        Label {
            objectName: "noDepartmentFindings"
            visible: root.categories.length === 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Drugs were not found"
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
        }

        Repeater {
            model: root.categories

            Column {
                id: category
                required property var modelData
                width: column.width

                Label {
                    objectName: "departmentCategoryTitle"
                    width: parent.width
                    text: Strings.toCapitalized(category.modelData.name)
                    textFormat: Text.PlainText
                    font: AppTheme.titleLarge
                    color: DiseaseDisplay.evidenceColor(category.modelData.clinicalEvidence)
                    wrapMode: Text.Wrap
                }
                VSpace { space: 10 }
                Rectangle {
                    width: parent.width
                    implicitHeight: records.implicitHeight + 40
                    color: "#FFFFFF"
                    radius: 5
                    border.width: 1
                    border.color: "#1F000000"

                    Column {
                        id: records
                        x: 20
                        y: 20
                        width: parent.width - 40

                        Repeater {
                            model: category.modelData.records

                            Column {
                                id: record
                                required property var modelData
                                required property int index
                                width: records.width

                                VSpace { space: record.index > 0 ? 15 : 0 }
                                PatientDepartmentRecordView {
                                    width: parent.width
                                    record: record.modelData
                                }
                                VSpace {
                                    space: record.index < category.modelData.records.length - 1 ? 15 : 0
                                }
                                Rectangle {
                                    objectName: "recordDivider"
                                    visible: record.index < category.modelData.records.length - 1
                                    width: parent.width
                                    height: 1
                                    color: "#1F000000"
                                }
                            }
                        }
                    }
                }
                VSpace { space: 20 }
            }
        }
    }
}
