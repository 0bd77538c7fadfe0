pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zqv

// A patient's genes for one drug: the recommendation, the significance, the variants with
// their phenotypes, the treatment guidelines and the way to the drug's interactions.
Flickable {
    id: view

    required property var blocState
    readonly property var drug: blocState.drug
    readonly property var info: drug.drugInfo
    readonly property var phenotypes: drug.drugPhenotypes ?? []
    readonly property real side: Responsive.horizontalPadding(Window.width)

    objectName: "drugGenesView"
    clip: true
    contentHeight: column.implicitHeight + 20
    boundsBehavior: ScrollBehaviorModified.scrollPhysics

    component Divider: Rectangle {
        property bool fullWidth: false
        x: fullWidth ? 0 : 15
        width: (parent ? parent.width : 0) - 2 * x
        height: 1
        color: "#1F000000"
    }
    component Padded: Item {
        default property alias content: slot.data
        width: parent ? parent.width : 0
        implicitHeight: slot.implicitHeight
        Column {
            id: slot
            x: view.side
            width: parent.width - 2 * view.side
        }
    }
    component Title: Label {
        textFormat: Text.PlainText
        font: AppTheme.titleLarge
        wrapMode: Text.Wrap
    }
    component Link: Label {
        signal activated()
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: "#0B89D1"
        activeFocusOnTab: true
        Keys.onSpacePressed: activated()
        Keys.onReturnPressed: activated()
        Keys.onEnterPressed: activated()
        TapHandler { onTapped: parent.activated() }
        ZqvFocusRing { outset: 2 }
    }

    Column {
        id: column
        width: view.width

        VSpace { space: 20 }
        Padded { Title { text: "Gene Info" } }
        VSpace { space: 20 }
        Padded {
            DrugDetailsHeader {
                width: parent.width
                name: Strings.toTitleCase(view.info.name ?? "")
                brandNames: view.info.brandNames ?? ""
            }
        }
        VSpace { space: 20 }
        Divider {}
        VSpace { space: 20 }
        Padded {
            DetailsTextTitleSection {
                width: parent.width
                title: "Clinical Recomendation"
                Label {
                    objectName: "clinicalRecommendationFlag"
                    text: view.info.clinicalRecommendationFlag ?? ""
                    textFormat: Text.PlainText
                    font.family: AppTheme.bodyMedium.family
                    font.pixelSize: AppTheme.bodyMedium.pixelSize
                    font.weight: Font.DemiBold
                    color: AppColors.drugsSignificanceFlag(text) ?? AppTheme.textColor
                }
            }
        }
        VSpace { space: 20 }
        Divider {}
        VSpace { space: 20 }
        Padded {
            DetailsTextTitleSection {
                width: parent.width
                title: "Clinical Significance"
                ZQVBadge {
                    color: "#1E65BA"
                    text: view.info.clinicalSignificance ?? ""
                }
            }
        }
        VSpace { space: 20 }
        Divider {}
        VSpace { space: 20 }
        Padded {
            Title {
                objectName: "phenotypeCountLine"
                text: DrugGeneTabRules.variantsLine(view.phenotypes.length)
            }
            VSpace { space: 15 }
            Rectangle {
                width: parent.width
                implicitHeight: tiles.implicitHeight + 10
                radius: 4
                color: "transparent"
                border.width: 1
                border.color: "#28000000"
                Column {
                    id: tiles
                    x: 20
                    y: 5
                    width: parent.width - 40
                    Repeater {
                        model: view.phenotypes
                        PhentypeTile {
                            required property var modelData
                            width: tiles.width
                            phenotype: modelData
                        }
                    }
                }
            }
        }
        VSpace { space: 20 }
        Divider { fullWidth: true }
        VSpace { space: 20 }
        Padded {
            Title { text: "Treatment Consideration" }
            VSpace { space: 15 }
            Row {
                Label { text: "CPIC ("; textFormat: Text.PlainText; font: AppTheme.detailsTitleFont; color: AppTheme.detailsTitleColor }
                Link {
                    objectName: "cpicGuidelineLink"
                    text: "2022 Guideline"
                    onActivated: DrugUtils.openLink(view.info.cpicGuidelineLink ?? "")
                }
                Label { text: ")"; textFormat: Text.PlainText; font: AppTheme.detailsTitleFont; color: AppTheme.detailsTitleColor }
            }
            VSpace { space: 5 }
            Label {
                width: parent.width
                text: view.info.cpic ? view.info.cpic : "Coming soon"
                textFormat: Text.PlainText
                font: AppTheme.bodyMedium
                wrapMode: Text.Wrap
            }
        }
        VSpace { space: 20 }
        Divider { fullWidth: true }
        VSpace { space: 20 }
        Padded {
            Row {
                Label { text: "FDA ("; textFormat: Text.PlainText; font: AppTheme.detailsTitleFont; color: AppTheme.detailsTitleColor }
                Link {
                    text: "FDA Table of Pharmacogenetic Associations"
                    onActivated: DrugUtils.openLink(DrugGeneTabRules.fdaTable())
                }
                Label { text: ")"; textFormat: Text.PlainText; font: AppTheme.detailsTitleFont; color: AppTheme.detailsTitleColor }
            }
            VSpace { space: 5 }
            Label {
                width: parent.width
                text: view.info.fda ? view.info.fda : "Not found in the FDA table of Pharmacogenetic Associations"
                textFormat: Text.PlainText
                font: AppTheme.bodyMedium
                wrapMode: Text.Wrap
            }
        }
        VSpace { space: 20 }
        Divider { fullWidth: true }
        VSpace { space: 20 }
        Padded {
            Title { text: "Interaction" }
            VSpace { space: 15 }
            DetailsTextTitleSection {
                width: parent.width
                title: "Drug Interaction"
                Link {
                    objectName: "drugGeneInteractionLink"
                    text: "Click here for Drug-Drug-Gene Interaction"
                    // The interaction check for this drug.
                    onActivated: if (view.StackRouter.router)
                        view.StackRouter.router.pushNamed("DdiRoute", { "drugId": view.info.id })
                }
            }
        }
        VSpace { space: 20 }
    }
}
