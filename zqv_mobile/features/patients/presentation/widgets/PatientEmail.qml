import QtQuick
import Zqv

// The e-mail address on one line; nothing when it is empty.
TextElipsis {
    required property var patient

    visible: patient.email !== ""
    plainText: patient.email
}
