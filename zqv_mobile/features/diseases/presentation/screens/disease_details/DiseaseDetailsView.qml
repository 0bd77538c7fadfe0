import QtQuick
import QtQuick.Controls
import Zqv

// A disease's details under their bar: the "Disease" and "Gene" pages with their bottom tabs.
Page {
    id: view

    /// The patient the disease was opened for, when any.
    property var patientId

    header: ZQVSimpleAppBar {
        title: Translations.translate("diseases.details.title")
    }

    DiseaseDetailsTabsView {
        anchors.fill: parent
        patientId: view.patientId
    }
}
