pragma ComponentBehavior: Bound
import QtQuick
import Zqv

// The shop tab's content: the four shops' searches for `name`.
Column {
    id: root

    property string name

    component VendorClickableLogo: Image {
        id: logo
        required property var modelData
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        width: 170
        height: width * (implicitWidth > 0 ? implicitHeight / implicitWidth : 0.35)
        source: "qrc:/" + modelData.asset
        fillMode: Image.PreserveAspectFit
        ZqvInk {
            anchors.fill: parent
            focusable: true
            Accessible.name: logo.modelData.url
            onClicked: ProductScreens.openLink(logo.modelData.url)
        }
    }

    objectName: "shopLinks"
    spacing: 0

    VSpace { space: 20 }
    Text {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Please choose resource to search product"
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }
    VSpace { space: 40 }
    Repeater {
        model: ProductScreens.shopLinks(root.name)
        delegate: Column {
            id: entry
            required property var modelData
            required property int index
            width: root.width
            VSpace { space: entry.index === 0 ? 0 : (entry.index === 1 ? 40 : 30) }
            VendorClickableLogo { modelData: entry.modelData }
        }
    }
    VSpace { space: 20 }
}
