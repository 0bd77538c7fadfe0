pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// One department of the patient: its name, the settings button for staff on wide screens,
// "All" with the department's total and a row per disease with its count. A row opens the
// department's drill-down, with that disease chosen.
ColumnLayout {
    id: card

    objectName: "departmentCard_" + (department.id ?? "")
    property var department: ({})
    property BlocBase authBloc: BlocProvider.of("AuthBloc")
    property PatientDetailsBloc detailsBloc: BlocProvider.of("PatientDetailsBloc") as PatientDetailsBloc
    property BlocBase departmentsBloc: BlocProvider.of("PatientDepartmentsBloc")
    readonly property var authState: authBloc ? authBloc.state : ({})

    /// Opens the drill-down for `disease`, or for "All" when it is undefined.
    function onTap(disease) {
        if (!card.detailsBloc)
            return;
        const fields = PatientDetailsRules.departmentDrillDown(
            card.department, disease ? disease.diseaseId : undefined, card.detailsBloc.patientId);
        const router = StackRouter.router;
        if (router && fields.patientId !== undefined)
            router.pushNamed("PatientDepartmentDetailsContainer", fields);
    }

    function openManagement() {
        const router = StackRouter.router;
        const page = router ? router.pushNamedPage("DepartmentsManagementRoute",
                                                   { departmentId: card.department.id }) : null;
        if (page)
            managementWatch.target = page;
    }

    spacing: 0

    Connections {
        id: managementWatch
        target: null
        function onDropped() {
            managementWatch.target = null;
            if (card.departmentsBloc)
                card.departmentsBloc.send("refreshRequested");
        }
    }

    component CardRow: Item {
        id: row
        property string label
        property var count
        signal tapped()
        Layout.fillWidth: true
        implicitHeight: 44
        RowLayout {
            anchors { fill: parent; leftMargin: 4; rightMargin: 4 }
            Text {
                Layout.fillWidth: true
                text: row.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.bodyLarge
                color: AppTheme.textColor
            }
            Text {
                text: String(row.count)
                textFormat: Text.PlainText
                font: AppTheme.bodyLarge
                color: AppTheme.primary
            }
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: "#1F000000"
        }
        // Reached by Tab too; Space or Enter opens it as a tap does.
        activeFocusOnTab: true
        Keys.onSpacePressed: row.tapped()
        Keys.onReturnPressed: row.tapped()
        Keys.onEnterPressed: row.tapped()
        // On the row's edge: the rows stand one under another.
        ZqvFocusRing { outset: 0 }
        TapHandler { onTapped: row.tapped() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: card.department.name ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.titleLarge
            color: AppTheme.textColor
        }
        Item {
            visible: !Responsive.isMobile(card.Window.width)
            implicitWidth: 32
            implicitHeight: 32
            BusyIndicator {
                anchors.fill: parent
                visible: card.authState.case !== "authenticated"
                running: visible
            }
            ToolButton {
                objectName: "departmentSettingsButton"
                anchors.fill: parent
                visible: card.authState.case === "authenticated"
                         && PatientDetailsRules.managesDepartments(card.authState.account.userType)
                padding: 0
                flat: true
                Accessible.name: "Manage the department's diseases"
                contentItem: Item {
                    ZqvIcon { anchors.centerIn: parent; name: "settings"; width: 24; height: 24; color: AppTheme.textColor }
                }
                ZqvFocusRing {}
                onClicked: card.openManagement()
            }
        }
    }
    Item { implicitHeight: 10 }
    CardRow {
        objectName: "departmentAll"
        label: "All"
        count: PatientDetailsRules.departmentTotal(card.department)
        onTapped: card.onTap(undefined)
    }
    Repeater {
        model: card.department.diseases ?? []
        CardRow {
            required property var modelData
            objectName: "departmentDisease_" + modelData.diseaseId
            label: modelData.diseaseName
            count: modelData.diseaseCount
            onTapped: card.onTap(modelData)
        }
    }
}
