import QtQuick
import Zqv

// The page of DepartmentsManagementRoute: a DepartmentManagementBloc of the department,
// which loads both panes as soon as the page opens.
Item {
    id: root

    property RoutePage routePage: null
    property int departmentId

    BlocProvider {
        anchors.fill: parent
        type: "DepartmentManagementBloc"
        args: [root.departmentId]
        lazy: false
        onCreated: holder => holder.send("loadRequested")

        DepartmentsManagementView {
            anchors.fill: parent
        }
    }
}
