import QtQuick
import QtQuick.Controls
import Zqv

// The "Disease" page: the name, the description with its link to MedGen, and the
// disclaimer, collapsed at first. A progress indicator until the disease has loaded.
Item {
    id: root

    property DiseaseDetailsBloc bloc: BlocProvider.of("DiseaseDetailsBloc") as DiseaseDetailsBloc
    readonly property bool loaded: !!bloc && bloc.stateCase === "loaded"
    readonly property var disease: loaded ? bloc.state.disease : ({})

    readonly property string disclaimer: "This information is provided as a supplementary health information. The results are not intended for direct diagnostic use. Individuals should not change their health behavior solely on the basis of information contained on this website. Please talk to a healthcare professional if this condition runs in your family, you think you might have this condition, or you have any concerns about your results."

    CenteredLoader {
        anchors.fill: parent
        visible: !root.loaded
    }

    Flickable {
        id: flick
        anchors.fill: parent
        visible: root.loaded
        contentHeight: padding.implicitHeight + 20
        clip: true
        boundsBehavior: ScrollBehaviorModified.scrollPhysics

        ResponsivePadding {
            id: padding
            width: flick.width

            Column {
                width: parent.width
                spacing: 10

                Text {
                    objectName: "diseaseName"
                    width: parent.width
                    text: root.disease.name ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.titleLarge
                    color: AppTheme.textColor
                }

                DetailsTextTitleSection {
                    width: parent.width
                    title: Translations.translate("diseases.details.description")

                    ZQVSelectableText {
                        objectName: "diseaseDescription"
                        plainText: DiseaseDisplay.description(root.disease.description ?? "")
                        font: AppTheme.bodyMedium
                    }
                    // The section stretches its items: the link keeps the width of its text.
                    Item {
                        implicitHeight: medgenLink.implicitHeight
                        AbstractButton {
                            id: medgenLink
                            objectName: "medgenLink"
                            padding: 4
                            leftPadding: 0
                            contentItem: Text {
                                text: "More on MedGen"
                                textFormat: Text.PlainText
                                font: AppTheme.labelLarge
                                color: AppColors.link
                            }
                            ZqvFocusRing {}
                            onClicked: Qt.openUrlExternally(DiseaseDisplay.medgenSearch(root.bloc.medgenSearch))
                        }
                    }
                }

                DetailsTextSection {
                    objectName: "disclaimer"
                    width: parent.width
                    title: "Disclamer"
                    titleFont: AppTheme.detailsTitleFont
                    titleColor: AppTheme.detailsTitleColor
                    lines: [root.disclaimer]
                }
            }
        }
    }
}
