pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// One department's diseases, one at a time: the chooser, then the chosen disease's
// categories with their gene records.
Page {
    id: view

    readonly property BlocBase bloc: BlocProvider.of("PatientDepartmentsDetailsBloc")
    readonly property var blocState: bloc ? bloc.state : undefined
    readonly property bool loaded: !!blocState && blocState["case"] === "loaded"

    header: ZQVAppBar {
        toolbarHeight: 60
        // The department's name once loaded, a spinner until then.
        titleItem: Item {
            anchors.fill: parent

            Label {
                objectName: "departmentTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                visible: view.loaded
                text: view.loaded ? view.blocState.departmentName.toUpperCase() : ""
                textFormat: Text.PlainText
                font: AppTheme.titleLarge
                color: "#FFFFFF"
                elide: Text.ElideRight
            }
            BusyIndicator {
                anchors.verticalCenter: parent.verticalCenter
                visible: !view.loaded
                running: visible
                width: 28
                height: 28
            }
        }
    }

    SingleStateBuilder {
        anchors.fill: parent
        blocType: "PatientDepartmentsDetailsBloc"
        caseName: "loaded"
        builder: LoadedBody {}
        orElse: view.blocState && view.blocState["case"] === "error" ? errorBody : null
    }

    Component {
        id: errorBody
        ResponsivePadding {
            objectName: "departmentDetailsError"
            RowLayout {
                width: parent.width
                HSpace { space: 10 }
                ZQVCloseButton { objectName: "departmentDetailsClose" }
                Item { Layout.fillWidth: true }
            }
            Label {
                text: "Error"
                textFormat: Text.PlainText
                font: AppTheme.bodyLarge
            }
        }
    }

    component LoadedBody: Item {
        id: body
        required property var blocState

        ResponsivePadding {
            id: padding
            anchors.fill: parent

            RowLayout {
                width: parent.width
                spacing: 0
                Label {
                    text: "Disease:"
                    textFormat: Text.PlainText
                    font: AppTheme.bodyLarge
                }
                HSpace { space: 15 }
                ZQVDropdownField {
                    objectName: "departmentDiseaseChooser"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 415
                    hint: Strings.toCapitalized(body.blocState.selectedDisease.name)
                    displayString: disease => Strings.toCapitalized(disease.name)
                    suggestionsCallback: typed => {
                        const needle = String(typed).toLowerCase();
                        return body.blocState.diseases.filter(
                            disease => String(disease.name).toLowerCase().indexOf(needle) >= 0);
                    }
                    onSelected: disease => view.bloc.send("diseaseSelected", { "disease": disease })
                }
                Item { Layout.fillWidth: true }
            }

            PatientDepartmentDiseaseView {
                width: parent.width
                height: padding.height - y - 20
                disease: body.blocState.selectedDisease
            }
        }
    }
}
