import QtQuick
import Zqv

// A patient's row or tile as a tap target: it hides the keyboard and opens the patient's
// details on the nearest router, handing the row's record to the page.
Item {
    id: root

    /// The patient's row view (its record and display texts).
    required property var patient
    default property alias content: body.data

    implicitHeight: body.childrenRect.height
    implicitWidth: body.childrenRect.width

    function open() {
        OnScreenKeyboard.hide()
        PatientNavigation.openDetails(StackRouter.router, root.patient)
    }

    Item {
        id: body
        anchors.fill: parent
    }

    ZqvInk {
        objectName: "patientLink"
        anchors.fill: parent
        focusable: true
        onClicked: root.open()
    }
}
