import QtQuick
import Zqv

// The "Drug" tab: "Drug Information" over the drug's card once it has loaded, a loader
// until then (and after a failure).
SingleStateBuilder {
    id: root

    blocType: "DrugDetailsBloc"
    caseName: "loaded"
    builder: Component {
        Flickable {
            id: flick
            required property var blocState
            clip: true
            contentHeight: column.implicitHeight
            boundsBehavior: ScrollBehaviorModified.scrollPhysics

            Column {
                id: column
                width: flick.width
                ResponsivePadding {
                    width: parent.width
                    Text {
                        width: parent.width
                        text: "Drug Information"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: AppTheme.titleLarge
                        color: AppTheme.textColor
                    }
                }
                DrugDetailsCard {
                    objectName: "drugCard"
                    width: parent.width
                    drug: flick.blocState.drug
                }
            }
        }
    }
}
