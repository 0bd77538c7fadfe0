pragma ComponentBehavior: Bound
import QtQuick
import Zqv

// The hidden choice of the API environment. A pick only moves the selection
// (`environmentChange`); "Apply" sets it (`environmentSet`) and closes. A tap outside does
// not close it. The local environment is never offered.
ZQVDialog {
    id: root

    /// The environment types in their order.
    property list<string> environments: ["production", "demo", "demonext", "dev"]
    /// The type of the holder's current state.
    property string currentType: "production"

    signal environmentChange(string type)
    signal environmentSet(string type)

    title: "Change environment"
    dismissible: false

    Column {
        width: parent.width
        topPadding: 5
        Repeater {
            model: ZqvKit.selectableEnvironments(root.environments)
            ZQVLabeledRadioButton {
                required property string modelData
                label: ZqvKit.environmentLabel(modelData)
                value: modelData
                groupValue: root.currentType
                gap: 5
                onPicked: value => root.environmentChange(value)
            }
        }
    }

    actions: [
        ZQVDialogActionButton {
            objectName: "applyButton"
            text: "Apply"
            textFont: AppTheme.bodyMedium
            textColor: "#FFFFFF"
            onClicked: {
                root.environmentSet(root.currentType)
                root.close()
            }
        }
    ]
}
