pragma ComponentBehavior: Bound
import QtQuick
import Zqv

// One drug's label information: the header, the class, the description with the link to
// the drug-label search, the link to the interaction check, then a collapsible section for
// each text and list the drug has.
ResponsivePadding {
    id: root

    /// The drug, a Drug as QML reads it.
    required property var drug

    readonly property var textSections: [
        { title: "Indications and Usage", value: drug.indicationsAndUsage },
        { title: "Contradictions", value: drug.contraindications },
        { title: "Adverse Reactions", value: drug.adverseReactions }
    ].filter(s => s.value !== undefined && s.value !== null)
    readonly property var listSections: [
        { title: "Pharmacology", lines: drug.pharmacology },
        { title: "Side Effects", lines: drug.sideEffects },
        { title: "Drug Interactions", lines: drug.drugInteractions },
        { title: "Pregnancy", lines: drug.pregnancy },
        { title: "Lactation", lines: drug.lactation },
        { title: "Warning", lines: drug.warning },
        { title: "Dosage", lines: drug.dosage },
        { title: "Drug Disease Interaction", lines: drug.drugDiseaseInteraction },
        { title: "General Dosage Value", lines: drug.generalDosageValue }
    ].filter(s => !!s.lines && s.lines.length > 0)

    // A section with 20 of space above and below.
    component Spaced: Item {
        default property alias content: slot.data
        width: parent ? parent.width : 0
        implicitHeight: slot.childrenRect.height + 40
        Item {
            id: slot
            function fit() {
                for (let i = 0; i < children.length; ++i)
                    children[i].width = width;
            }
            y: 20
            width: parent.width
            onWidthChanged: fit()
            onChildrenChanged: fit()
        }
    }

    component Divider: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: AppColors.hairline
    }

    component Link: Text {
        signal activated()
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        color: AppColors.link
        ZqvInk {
            width: parent.contentWidth
            height: parent.height
            focusable: true
            onClicked: parent.activated()
        }
    }

    DrugDetailsHeader {
        width: parent.width
        name: DrugUtils.displayName(root.drug.name)
        brandNames: root.drug.brandNames.join(", ")
    }
    VSpace { space: 20 }
    Divider {}
    Spaced {
        DetailsTextTitleSection {
            title: "Drug Class"
            Text {
                objectName: "drugClass"
                text: root.drug.drugClass ?? "No data"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.textColor
            }
        }
    }
    Divider {}
    Spaced {
        DetailsTextTitleSection {
            title: "Description"
            ZQVSelectableText {
                objectName: "description"
                visible: root.drug.description !== undefined && root.drug.description !== null
                plainText: root.drug.description ?? ""
            }
            VSpace { visible: root.drug.description !== undefined && root.drug.description !== null; space: 5 }
            Link {
                objectName: "dailyMedLink"
                text: "DailyMed"
                onActivated: DrugUtils.openLink(DrugUtils.dailyMedUrl(root.drug.name))
            }
        }
    }
    Divider {}
    Spaced {
        DetailsTextTitleSection {
            title: "Drug Interaction"
            Link {
                objectName: "interactionLink"
                text: "Click here for Drug-Drug interaction"
                onActivated: {
                    const router = root.StackRouter.router;
                    if (router)
                        router.pushNamed("DdiRoute", { drugId: root.drug.id });
                }
            }
        }
    }
    Repeater {
        model: root.textSections
        Column {
            id: textSection
            required property var modelData
            // A section going (a drug replaced by another) has lost its parent already.
            width: parent ? parent.width : 0
            Divider {}
            Spaced {
                DetailsTextSection {
                    objectName: "drugSection"
                    title: textSection.modelData.title
                    lines: [textSection.modelData.value]
                }
            }
        }
    }
    Divider {}
    Repeater {
        model: root.listSections
        Column {
            id: listSection
            required property var modelData
            // A section going (a drug replaced by another) has lost its parent already.
            width: parent ? parent.width : 0
            Divider {}
            Spaced {
                DetailsTextSection {
                    objectName: "drugSection"
                    title: listSection.modelData.title
                    lines: listSection.modelData.lines
                }
            }
        }
    }
    VSpace { space: 20 }
}
