import QtQuick
import QtQuick.Controls
import Zqv

// A disease's details under their bar: the "Disease" and "Gene" pages with their bottom tabs.
Page {
    id: view

    header: ZQVSimpleAppBar {
        title: Translations.translate("diseases.details.title")
    }

    DiseaseDetailsTabsView {
        anchors.fill: parent
    }
}
