import QtQuick
import Zqv

// A filled circle with the person's initials in white.
Rectangle {
    id: root

    property string firstName
    property string lastName
    property real avatarRadius: 30
    property real fontSize: 25
    property color backgroundColor: AppColors.avatar

    readonly property string initials: ZqvKit.initials(firstName, lastName)

    implicitWidth: avatarRadius * 2
    implicitHeight: avatarRadius * 2
    radius: width / 2
    color: backgroundColor

    Text {
        anchors.centerIn: parent
        text: root.initials
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: root.fontSize
        color: "#FFFFFF"
    }
}
