import QtQuick
import QtQuick.Controls
import Zqv

// The department's inactive and active diseases side by side. A move is sent at once; the
// panes change when the back end has taken it.
Rectangle {
    id: view

    readonly property BlocBase bloc: BlocProvider.of("DepartmentManagementBloc")

    color: AppTheme.background

    component PaneTitle: Label {
        textFormat: Text.PlainText
        font: AppTheme.titleLarge
        wrapMode: Text.Wrap
    }

    // A long name wraps: names that differ only at their end must not be cut to one text.
    component DiseaseItem: Label {
        property var value
        text: value ? value.name : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }

    ResponsivePadding {
        id: padding
        anchors.fill: parent

        SingleStateBuilder {
            width: parent.width
            height: padding.height - 20
            blocType: "DepartmentManagementBloc"
            caseName: "loaded"
            builder: DualList {
                objectName: "departmentDiseases"
                required property var blocState

                leftItems: blocState.available
                rightItems: blocState.actives
                itemBuilder: Component { DiseaseItem {} }
                leftHeader: PaneTitle { text: Translations.translate("departments.management.inactive") }
                rightHeader: PaneTitle { text: Translations.translate("departments.management.active") }
                onMoveRight: items => view.bloc.send("madeActive", { "disease": items })
                onMoveLeft: items => view.bloc.send("madeInactive", { "disease": items })
            }
        }
    }

    ZQVCloseButton {
        objectName: "departmentsManagementClose"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 10
    }
}
