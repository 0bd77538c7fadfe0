pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// One phenotype of the patient for a drug: the gene with its diplotype and summary, and the
// first allele group's annotations behind "Show Details".
Column {
    id: tile

    /// A PatientDrugPhenotype.
    property var phenotype
    property bool shown: false

    readonly property var sides: DrugGeneTabRules.diplotypeSides(phenotype.diplotype ?? "")
    readonly property var groups: phenotype.pharmgkbAnnotations ?? []

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }

    VSpace { space: 10 }
    RowLayout {
        width: tile.width
        Label {
            objectName: "phenotypeHeader"
            Layout.fillWidth: true
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            text: tile.escaped(tile.phenotype.gene) + "\u00a0\u00a0(<font color=\"#EF4444\">"
                  + tile.escaped(tile.sides[0]) + "</font>/<font color=\"#5BB15B\">"
                  + tile.escaped(tile.sides[1]) + "</font>)"
        }
        Label {
            visible: tile.groups.length === 0
            text: "Not Found"
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
        }
        Button {
            objectName: "phenotypeDetailsButton"
            visible: tile.groups.length > 0
            Layout.preferredWidth: 120
            Layout.preferredHeight: 23
            padding: 0
            // The style's insets would leave a face of 11 of the 23 pixels.
            topInset: 0
            bottomInset: 0
            contentItem: Label {
                text: tile.shown ? "Hide Details" : "Show Details"
                textFormat: Text.PlainText
                color: "#FFFFFF"
                font: AppTheme.bodyMedium
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: 4
                color: AppTheme.secondary
            }
            ZqvFocusRing { controlRadius: 4 }
            onClicked: tile.shown = !tile.shown
        }
    }
    Label {
        width: tile.width
        text: tile.phenotype.phenotypeSummary ?? ""
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        wrapMode: Text.Wrap
    }
    VSpace { space: 10 }
    Repeater {
        model: tile.shown && tile.groups.length > 0 ? (tile.groups[0].annotations ?? []) : []
        Column {
            id: annotation
            required property var modelData
            width: tile.width
            objectName: "phenotypeAnnotation"
            Repeater {
                model: [annotation.modelData.category, annotation.modelData.alleleFunction,
                        annotation.modelData.annotationText]
                Label {
                    required property var modelData
                    width: annotation.width
                    text: modelData ?? ""
                    textFormat: Text.PlainText
                    font: AppTheme.bodyMedium
                    wrapMode: Text.Wrap
                }
            }
            VSpace { space: 10 }
        }
    }
}
