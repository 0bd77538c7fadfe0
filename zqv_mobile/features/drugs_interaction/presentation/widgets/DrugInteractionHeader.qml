import QtQuick
import QtQuick.Layouts
import Zqv

// "Drug interaction for" over the screen's drug (from the nearest DrugDetailsBloc) and the
// term it is checked against, above a hairline. The drug line waits with a loader until the
// drug's details have come.
Column {
    id: root

    property string term
    property BlocBase drugBloc: BlocProvider.of("DrugDetailsBloc")
    readonly property var drugState: drugBloc ? drugBloc.state : null
    readonly property string drugName: drugState && drugState["case"] === "loaded" ? drugState.drug.name : ""

    topPadding: 10

    Text {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: "Drug interaction for"
        textFormat: Text.PlainText
        font: AppTheme.titleSmall
        color: AppTheme.textColor
    }

    Item {
        width: root.width
        implicitHeight: drugLine.implicitHeight + 10 + 1

        RowLayout {
            id: drugLine
            objectName: "drugLine"
            visible: root.drugName !== ""
            anchors { left: parent.left; right: parent.right; top: parent.top }
            spacing: 5

            Text {
                objectName: "headerDrugName"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                horizontalAlignment: Text.AlignRight
                text: DrugInteractionFormat.drugName(root.drugName)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.titleMedium
                color: AppTheme.textColor
            }
            Image {
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
                source: "qrc:/assets/icons/interactions.png"
                sourceSize.width: 44
                sourceSize.height: 44
            }
            Text {
                objectName: "headerTerm"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: root.term
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.titleMedium
                color: AppTheme.textColor
            }
        }

        CenteredLoader {
            visible: !drugLine.visible
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top }
            height: 40
        }

        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: AppColors.hairline
        }
    }
}
