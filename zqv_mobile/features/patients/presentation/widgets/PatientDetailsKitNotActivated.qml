import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// What a Patient user without an activated kit sees in place of results: how to order and
// activate the DNA kit. Back from the activation page, the shown patient is asked for
// again when there is a PatientDetailsBloc above.
ScrollView {
    id: root

    objectName: "patientKitPage"
    property PatientDetailsBloc detailsBloc: BlocProvider.of("PatientDetailsBloc") as PatientDetailsBloc

    function openActivation() {
        const router = StackRouter.router;
        const page = router ? router.pushNamedPage("CreatePatientProfileRoute") : null;
        if (page)
            returnWatch.target = page;
    }

    contentWidth: availableWidth

    Binding {
        target: root.contentItem
        property: "boundsBehavior"
        value: ScrollBehaviorModified.scrollPhysics
    }

    Connections {
        id: returnWatch
        target: null
        function onDropped() {
            returnWatch.target = null;
            if (root.detailsBloc)
                root.detailsBloc.send("load");
        }
    }

    component Link: Text {
        signal activated()
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: AppTheme.bodyMedium.family
        font.pixelSize: AppTheme.bodyMedium.pixelSize
        font.underline: true
        color: AppColors.link
        activeFocusOnTab: true
        Keys.onSpacePressed: activated()
        Keys.onReturnPressed: activated()
        Keys.onEnterPressed: activated()
        TapHandler { onTapped: parent.activated() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        ZqvFocusRing { outset: 2 }
    }

    ColumnLayout {
        width: root.availableWidth - 30
        x: 15
        spacing: 12
        Item { implicitHeight: 8 }
        Text {
            Layout.fillWidth: true
            text: "Order Your Digiral Twin"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font: AppTheme.titleLarge
            color: AppTheme.textColor
        }
        Text {
            Layout.fillWidth: true
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.textColor
            text: "Get your DNA analyzed to predict and prevent over<b> 22,500 diseases</b>"
                + " and simulate your body reaction to<b> 45 drugs.</b> You should do the following steps:"
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Text { text: "1. "; font: AppTheme.bodyMedium; color: AppTheme.textColor }
            Link {
                objectName: "kitShopLink"
                Layout.fillWidth: true
                text: "Get your DNA kit."
                onActivated: PatientDetailsRules.openKitShop()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Text { text: "2. "; font: AppTheme.bodyMedium; color: AppTheme.textColor }
            Link {
                objectName: "kitActivationLink"
                Layout.fillWidth: true
                text: "Activate your DNA kit after receiving."
                onActivated: root.openActivation()
            }
        }
        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 240
            Layout.preferredWidth: 240
            source: "qrc:/assets/images/no_subscription.png"
            fillMode: Image.PreserveAspectFit
        }
        Item { implicitHeight: 20 }
    }
}
