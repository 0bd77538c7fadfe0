pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The documents of the loaded record: the report, the completed questionnaire and the
// clinical notes. A row asks for the document's address and opens it outside.
Item {
    id: list

    required property var blocState
    property PatientDetailsBloc detailsBloc: BlocProvider.of("PatientDetailsBloc") as PatientDetailsBloc
    readonly property var rows: PatientDocuments.rows(blocState.patient)

    NoDocumentStatusImageView {
        anchors.fill: parent
        visible: list.rows.length === 0
        title: "Data not available"
    }
    ListView {
        objectName: "patientDocumentList"
        anchors.fill: parent
        visible: list.rows.length > 0
        clip: true
        boundsBehavior: ScrollBehaviorModified.scrollPhysics
        model: list.rows
        delegate: ColumnLayout {
            id: row
            required property var modelData
            required property int index
            width: ListView.view.width
            spacing: 0
            Rectangle {
                visible: row.index > 0
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: "#1F000000"
            }
            Item {
                id: entry
                objectName: "documentRow_" + row.index
                Layout.fillWidth: true
                implicitHeight: 74
                function open() {
                    if (list.detailsBloc)
                        PatientDocuments.open(list.detailsBloc.patientId, row.modelData.path);
                }
                RowLayout {
                    anchors { fill: parent; leftMargin: Responsive.horizontalPadding(list.Window.width); rightMargin: anchors.leftMargin }
                    spacing: 15
                    Rectangle {
                        Layout.preferredWidth: 50
                        Layout.preferredHeight: 50
                        radius: 25
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: "#1A5DB2" }
                            GradientStop { position: 1; color: "#009AF1" }
                        }
                        ZqvIcon {
                            anchors.centerIn: parent
                            width: 26
                            height: 26
                            name: "survey"
                            color: "#FFFFFF"
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.titleMedium
                            color: AppTheme.textColor
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: row.modelData.dateLine !== ""
                            text: row.modelData.dateLine
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.bodyMedium
                            color: AppTheme.textColor
                        }
                    }
                }
                // Reached by Tab too; Space or Enter opens it as a tap does.
                activeFocusOnTab: true
                Keys.onSpacePressed: entry.open()
                Keys.onReturnPressed: entry.open()
                Keys.onEnterPressed: entry.open()
                // On the row's edge: the rows stand one under another.
                ZqvFocusRing { outset: 0 }
                TapHandler { onTapped: entry.open() }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}
