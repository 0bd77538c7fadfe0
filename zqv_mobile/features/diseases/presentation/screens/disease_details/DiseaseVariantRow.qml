pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// One variant of the patient: the gene with the reference and the patient's alleles, and
// its details behind "Show Details".
Column {
    id: row

    /// A PatientDiseaseVariant.
    property var variant
    property bool last: false
    property bool expanded: false

    readonly property string alleles: {
        let text = "";
        for (const allele of DiseaseGeneDisplay.patientAlleles(variant.standardGenotype, variant.patientGenotype))
            text += "<font color=\"" + (allele.matches ? "#5BB15B" : "#EF4444") + "\">"
                    + escaped(allele.allele) + "</font>";
        return text;
    }

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }

    function openPage(url) {
        if (url.toString().startsWith("https://"))
            Qt.openUrlExternally(url);
    }

    padding: 10

    RowLayout {
        width: row.width - 20
        Label {
            objectName: "variantHeader"
            Layout.fillWidth: true
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            text: row.escaped(row.variant.gene) + "(<font color=\"#5BB15B\">"
                  + row.escaped(DiseaseGeneDisplay.standardAlleles(row.variant.standardGenotype))
                  + "</font>\u2800➞\u2800" + row.alleles + ")"
        }
        Button {
            objectName: "variantDetailsButton"
            Layout.preferredWidth: 120
            Layout.preferredHeight: 23
            padding: 0
            // The style's insets would leave a face of 11 of the 23 pixels.
            topInset: 0
            bottomInset: 0
            contentItem: Label {
                text: row.expanded ? "Hide Details" : "Show Details"
                textFormat: Text.PlainText
                color: "#FFFFFF"
                font: AppTheme.bodySmall
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: 4
                color: AppTheme.secondary
            }
            ZqvFocusRing { controlRadius: 4 }
            onClicked: row.expanded = !row.expanded
        }
    }

    Column {
        objectName: "variantDetails"
        visible: row.expanded
        width: row.width - 20
        spacing: 5

        component Part: DetailsTextTitleSection {
            width: parent ? parent.width : 0
        }
        component Value: ZQVSelectableText {
            width: parent ? parent.width : 0
            font: AppTheme.bodyMedium
        }

        Part {
            title: "Clinical Significance"
            Value {
                plainText: DiseaseGeneDisplay.humanised(row.variant.clinicalSignificanceClassification)
                font.weight: Font.Bold
                color: DiseaseGeneDisplay.significanceColor(row.variant.clinicalSignificanceScore)
            }
        }
        Part { title: "Review Status"; Value { plainText: DiseaseGeneDisplay.reviewLevel(row.variant.clinicalReviewStatus) } }
        Part { title: "Chromosome #"; Value { plainText: row.variant.chromosome } }
        Part { title: "Position"; Value { plainText: String(row.variant.position) } }
        Part {
            title: "Variant Id"
            Label {
                id: variantLink
                objectName: "variantIdLink"
                text: row.variant.rsnumber
                textFormat: Text.PlainText
                color: "#4394D5"
                font: AppTheme.bodyMedium
                activeFocusOnTab: true
                Keys.onSpacePressed: variantLink.open()
                Keys.onReturnPressed: variantLink.open()
                Keys.onEnterPressed: variantLink.open()
                function open() {
                    row.openPage(DiseaseGeneDisplay.dbSnpPage(row.variant.rsnumber));
                }
                TapHandler { onTapped: variantLink.open() }
                // Around the text, not the whole width the section gives the label.
                ZqvFocusRing {
                    anchors.fill: undefined
                    x: -outset
                    y: -outset
                    width: variantLink.contentWidth + 2 * outset
                    height: variantLink.height + 2 * outset
                }
            }
        }
        Part { title: "Zygocity"; Value { plainText: Strings.toCapitalized(row.variant.zygosity) } }
        Part { title: "Variant Type"; Value { plainText: Strings.toCapitalized(row.variant.variantType) } }
        Part { title: "Transcript"; Value { plainText: Strings.toCapitalized(row.variant.refseqId) } }
        Part { title: "cDNA"; Value { plainText: row.variant.baseChange } }
        Part { title: "Protein"; Value { plainText: row.variant.aminoAcidChange } }
        Part {
            title: "Protein Impairment"
            Value {
                plainText: row.variant.proteinFunctionImpairmentLevel
                           ? DiseaseGeneDisplay.humanised(row.variant.proteinFunctionImpairmentLevel) : ""
                font.weight: Font.Bold
                color: DiseaseGeneDisplay.impairmentColor(row.variant.proteinFunctionImpairmentScore)
            }
        }
        Part {
            title: "Resources"
            Row {
                spacing: 10
                Button {
                    flat: true
                    text: "Varsome"
                    onClicked: row.openPage(DiseaseGeneDisplay.varsomePage(row.variant.rsnumber))
                }
                Button {
                    flat: true
                    text: "ClinVar"
                    onClicked: row.openPage(DiseaseGeneDisplay.clinVarPage(row.variant.clinvarId))
                }
            }
        }
    }

    Rectangle {
        visible: !row.last
        width: row.width - 20
        height: 1
        color: "#1F000000"
    }
}
