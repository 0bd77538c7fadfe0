import QtQuick
import Zqv

// PatientDataWrapper whose fallback is the kit page for a Patient user without an activated
// kit and the status page of the account's analysis for everyone else.
PatientDataWrapper {
    id: wrapper

    fallback: wrapper.access === "kitPage" ? kitPage : statusPage

    Component {
        id: kitPage
        PatientDetailsKitNotActivated {}
    }
    Component {
        id: statusPage
        PatientDetailsStatusTextedImage {}
    }
}
