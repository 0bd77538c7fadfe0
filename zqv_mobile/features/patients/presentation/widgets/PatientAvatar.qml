import QtQuick
import Zqv

// The patient's initials in a blue circle.
UserAvatar {
    required property var patient

    objectName: "avatar_" + patient.id
    firstName: patient.firstName
    lastName: patient.lastName
    fontSize: 25
    backgroundColor: "#4394D5"
}
