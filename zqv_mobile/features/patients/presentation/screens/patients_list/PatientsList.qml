import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zqv

// The patients as rows under each other, built as they scroll into view: the phone row
// below 470 wide, else the wide row (with the avatar from 850).
ListView {
    id: root

    /// The list holder's rows model (each row's `item` is a patient's row view).
    required property var rows

    /// The wide rows' status column: a tenth of the window, or the widest word of any status
    /// where that is wider, so that a status wraps between its words only.
    readonly property real statusColumnWidth: Math.max(Window.width / 10, widestStatusWord)
    readonly property var statusLabels: PatientDetailsRules.analysisStatusLabels()
    readonly property real widestStatusWord: Strings.widestWordWidth(statusLabels.join(" "), AppTheme.bodyMedium)

    objectName: "patientsList"
    clip: true
    model: rows
    boundsBehavior: ScrollBehaviorModified.refreshablePhysics
    reuseItems: true

    delegate: Item {
        id: row

        required property var item
        required property int index

        width: ListView.view ? ListView.view.width : 0
        height: tile.height + divider.height

        // Opaque, in the colour of the page under it: a moving row is then repainted as
        // one rectangle, not as the union of each of its texts, lines and icons.
        Rectangle {
            anchors.fill: parent
            color: Material.backgroundColor
        }

        ScreenSizeBuilder {
            id: tile
            width: parent.width
            height: item ? (item as Item).implicitHeight : 0
            mobile: PatientMobileListTile { patient: row.item } // qmllint disable unqualified
            desktop: PatientListTile { patient: row.item; statusWidth: root.statusColumnWidth } // qmllint disable unqualified
        }

        Rectangle {
            id: divider
            anchors.top: tile.bottom
            width: parent.width
            height: 1
            color: AppColors.hairline
        }
    }

    // Four lines across the full width.
    component PatientMobileListTile: PatientLink {
        id: mobileTile
        implicitHeight: lines.implicitHeight + 20

        ColumnLayout {
            id: lines
            x: Responsive.horizontalPadding(Window.width)
            y: 10
            width: mobileTile.width - 2 * x
            spacing: 4

            RowLayout {
                PatientFullName { Layout.fillWidth: true; patient: mobileTile.patient; font: AppTheme.titleLarge }
                PatientGender { patient: mobileTile.patient }
            }
            RowLayout {
                PatientDOB { Layout.fillWidth: true; patient: mobileTile.patient }
                Item { Layout.fillWidth: true; visible: mobileTile.patient.dob === "" }
                PatientStatus { patient: mobileTile.patient; horizontalAlignment: Text.AlignHCenter }
            }
            RowLayout {
                PatientEmail { Layout.fillWidth: true; Layout.minimumWidth: 0; patient: mobileTile.patient }
                PatientPhone { patient: mobileTile.patient }
            }
            RowLayout {
                PatientSku { Layout.fillWidth: true; patient: mobileTile.patient }
            }
        }
    }

    // Cells of one height: avatar (from 850 wide), name with birth date and gender, phone
    // and e-mail beside the kit code, the status.
    component PatientListTile: PatientLink {
        id: wideTile

        property real statusWidth: windowWidth / 10
        readonly property real windowWidth: Window.width
        readonly property bool withAvatar: width >= 850
        /// What the avatar, the name column, the status column and the gaps leave.
        readonly property real restWidth: Math.max(0, width - 2 * Responsive.horizontalPadding(windowWidth)
            - (withAvatar ? 60 + 15 : 0) - windowWidth / 4 - statusWidth - 2 - 5 * 15)

        implicitHeight: 80

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Responsive.horizontalPadding(Window.width)
            anchors.rightMargin: anchors.leftMargin
            spacing: 15

            PatientAvatar {
                visible: wideTile.withAvatar
                patient: wideTile.patient
                avatarRadius: 30
            }
            ColumnLayout {
                Layout.preferredWidth: wideTile.windowWidth / 4
                Layout.maximumWidth: wideTile.windowWidth / 4
                spacing: 4
                PatientFullName { Layout.fillWidth: true; patient: wideTile.patient }
                RowLayout {
                    spacing: 10
                    PatientDOB { patient: wideTile.patient }
                    PatientGender { patient: wideTile.patient }
                }
            }
            Rectangle { Layout.fillHeight: true; Layout.preferredWidth: 1; color: AppColors.hairline }
            ColumnLayout {
                Layout.preferredWidth: wideTile.restWidth * 5 / 9
                Layout.maximumWidth: wideTile.restWidth * 5 / 9
                spacing: 4
                PatientPhone { Layout.fillWidth: true; patient: wideTile.patient }
                PatientEmail { Layout.fillWidth: true; patient: wideTile.patient }
            }
            PatientSku {
                Layout.fillWidth: true
                patient: wideTile.patient
            }
            Rectangle { Layout.fillHeight: true; Layout.preferredWidth: 1; color: AppColors.hairline }
            PatientStatus {
                objectName: "patientStatus"
                Layout.preferredWidth: wideTile.statusWidth
                Layout.minimumWidth: wideTile.statusWidth
                Layout.maximumWidth: wideTile.statusWidth
                patient: wideTile.patient
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }
    }
}
