import QtQuick
import QtQuick.Layouts
import Zqv

// One finding: the two drug names around the interaction icon, the severity badge and,
// for a finding with a text, the text clipped to 3 lines with its "Show More" link. The
// second name opens that drug's details when the catalogue knows it.
Item {
    id: root

    /// A DrugsInteraction as QML reads it.
    property var interaction: ({})
    property bool showMore: false
    readonly property int severity: interaction.severity ?? -1
    readonly property bool secondIsCatalogueDrug: interaction.drugId2 !== null && interaction.drugId2 !== undefined
    readonly property real sideMargin: Responsive.horizontalPadding(Window.width)

    signal toggled()

    /// A badge with the severity's label and colour.
    component SeverityBadge: Rectangle {
        property int severity: -1

        objectName: "severityBadge"
        implicitWidth: 120
        implicitHeight: 22
        radius: 5
        color: DrugInteractionFormat.severityColor(severity)

        Text {
            anchors.centerIn: parent
            text: DrugInteractionFormat.severityLabel(parent.severity)
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: "#FFFFFF"
        }
    }

    implicitHeight: content.implicitHeight

    Column {
        id: content
        x: root.sideMargin
        width: root.width - 2 * root.sideMargin

        RowLayout {
            width: parent.width
            spacing: 5

            Text {
                objectName: "firstDrugName"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                horizontalAlignment: Text.AlignRight
                text: DrugInteractionFormat.drugName(root.interaction.drugName1 ?? "")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.textColor
            }
            Image {
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
                Layout.alignment: Qt.AlignTop
                source: "qrc:/assets/icons/interactions.png"
                sourceSize.width: 44
                sourceSize.height: 44
            }
            Text {
                id: secondName
                objectName: "secondDrugName"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                text: DrugInteractionFormat.drugName(root.interaction.drugName2 ?? "")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: "#1E65BA"

                function open() {
                    const router = root.StackRouter.router;
                    if (router)
                        router.pushNamed("DrugDetailsRoute", { drugId: root.interaction.drugId2 });
                }
                // A link to a drug of the catalogue: reached by Tab too, opened by Space or Enter.
                activeFocusOnTab: root.secondIsCatalogueDrug
                Keys.onSpacePressed: secondName.open()
                Keys.onReturnPressed: secondName.open()
                Keys.onEnterPressed: secondName.open()
                ZqvFocusRing { outset: 2 }
                TapHandler {
                    enabled: root.secondIsCatalogueDrug
                    onTapped: secondName.open()
                }
                HoverHandler {
                    enabled: root.secondIsCatalogueDrug
                    cursorShape: Qt.PointingHandCursor
                }
            }
        }

        Item { width: 1; height: 10 }

        SeverityBadge {
            anchors.horizontalCenter: parent.horizontalCenter
            severity: root.severity
        }

        Item { width: 1; height: 10 }

        ShowMoreSection {
            objectName: "interactionText"
            visible: DrugInteractionFormat.showsText(root.severity)
            width: parent.width
            words: [root.interaction.interactionText ?? ""]
            collapsedLines: 3
            expanded: root.showMore
            onToggled: root.toggled()
        }
    }
}
