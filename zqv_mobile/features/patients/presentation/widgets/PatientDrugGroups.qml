pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The patient's drugs of one therapeutic area, grouped by recommendation level in the order
// the levels first occur, under the area filter. A row opens the drug's details for this
// patient.
ColumnLayout {
    id: groups

    required property var blocState
    property PatientDrugListBloc drugsBloc: BlocProvider.of("PatientDrugListBloc") as PatientDrugListBloc
    property PatientDetailsBloc detailsBloc: BlocProvider.of("PatientDetailsBloc") as PatientDetailsBloc

    function openDrug(drugId) {
        const router = StackRouter.router;
        const fields = { drugId: drugId };
        if (groups.detailsBloc)
            fields.pateintId = groups.detailsBloc.patientId;
        if (router)
            router.pushNamed("DrugDetailsRoute", fields);
    }

    spacing: 0

    ResponsivePadding {
        Layout.fillWidth: true
        ColumnLayout {
            width: parent.width
            spacing: 6
            Text {
                text: "Therapeutic Area:"
                textFormat: Text.PlainText
                font: AppTheme.bodyLarge
                color: AppTheme.textColor
            }
            ZQVDropdownField {
                objectName: "therapeuticAreaField"
                Layout.fillWidth: true
                hint: groups.blocState.therapeuticAreaFilter
                hintFont: AppTheme.bodyLarge
                clearOnTap: true
                fillOnSelect: true
                suggestionsCallback: typed => groups.drugsBloc ? groups.drugsBloc.areaSuggestions(typed) : []
                noItemsFound: Qt.createComponent("PatientDrugAreaNoItems.qml")
                onSelected: item => groups.drugsBloc.send("refreshRequested", { therapeuticAreaFilter: item })
            }
            Item { implicitHeight: 4 }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: "#1F000000"
    }
    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        NoDocumentStatusImageView {
            anchors.fill: parent
            visible: groups.blocState.displayedDrugs.length === 0
            title: "No Data Found"
        }
        Flickable {
            objectName: "patientDrugList"
            anchors.fill: parent
            visible: groups.blocState.displayedDrugs.length > 0
            clip: true
            contentHeight: column.implicitHeight + 60
            boundsBehavior: ScrollBehaviorModified.scrollPhysics

            ColumnLayout {
                id: column
                x: Responsive.horizontalPadding(groups.Window.width)
                y: 20
                width: parent.width - 2 * x
                spacing: 15
                Repeater {
                    model: groups.blocState.displayedDrugs
                    ColumnLayout {
                        id: group
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 5
                        ZQVBadge {
                            objectName: "levelBadge_" + group.modelData.level
                            fixedWidth: 140
                            color: PatientDetailsRules.levelColor(group.modelData.level)
                            text: group.modelData.level.toUpperCase()
                            textFont: Qt.font({ family: AppTheme.fontFamily, pixelSize: AppTheme.titleSmall.pixelSize, weight: Font.Bold })
                        }
                        Repeater {
                            model: group.modelData.drugs
                            ColumnLayout {
                                id: row
                                required property var modelData
                                required property int index
                                Layout.fillWidth: true
                                spacing: 0
                                Rectangle {
                                    visible: row.index > 0
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: 1
                                    color: "#1F000000"
                                }
                                PatientDrugTile {
                                    Layout.fillWidth: true
                                    drug: row.modelData
                                    onTapped: groups.openDrug(row.modelData.id)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
