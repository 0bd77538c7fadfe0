import QtQuick
import Zqv

// The male or female sign; an empty box of the same size without a gender.
Item {
    id: root

    required property var patient

    implicitWidth: 24
    implicitHeight: 24

    ZqvIcon {
        objectName: "genderIcon"
        anchors.fill: parent
        visible: root.patient.genderIcon !== ""
        name: root.patient.genderIcon !== "" ? root.patient.genderIcon : "male"
        color: AppTheme.textColor
    }
}
