pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zqv

// The patients two to a line, lines built as they scroll into view; the last line of an odd
// count has an empty right half. Tiles drop the avatar on lines narrower than 850.
ListView {
    id: root

    /// The list holder's rows model.
    required property var rows

    objectName: "patientsGrid"
    clip: true
    model: Math.ceil(rows.count / 2)
    boundsBehavior: ScrollBehaviorModified.refreshablePhysics
    reuseItems: true

    delegate: Item {
        id: line

        required property int index
        readonly property bool compact: width < 850
        readonly property var leftPatient: root.rows.get(2 * index)
        readonly property var rightPatient: 2 * index + 1 < root.rows.count ? root.rows.get(2 * index + 1) : undefined

        width: ListView.view ? ListView.view.width : 0
        height: 90

        PatientsGridTile {
            objectName: "gridTileLeft"
            width: (parent.width - 1) / 2
            height: parent.height - 1
            patient: line.leftPatient
            compact: line.compact
        }
        Rectangle {
            x: (parent.width - 1) / 2
            width: 1
            height: parent.height - 1
            color: AppColors.hairline
        }
        PatientsGridTile {
            objectName: "gridTileRight"
            x: (parent.width + 1) / 2
            width: (parent.width - 1) / 2
            height: parent.height - 1
            visible: line.rightPatient !== undefined
            patient: line.rightPatient !== undefined ? line.rightPatient : line.leftPatient
            compact: line.compact
        }
        Rectangle {
            y: parent.height - 1
            width: parent.width
            height: 1
            color: AppColors.hairline
        }
    }

    // Avatar (unless compact), name over kit code, gender over status at the right.
    component PatientsGridTile: PatientLink {
        id: tile

        property bool compact: false
        readonly property real longestStatusWord: Strings.widestWordWidth(status.text, status.font)

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 15
            anchors.rightMargin: 15
            spacing: 15

            PatientAvatar {
                visible: !tile.compact
                patient: tile.patient
                avatarRadius: 39
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                PatientFullName { Layout.fillWidth: true; patient: tile.patient }
                PatientSku { Layout.fillWidth: true; patient: tile.patient }
            }
            // At most two fifths of the tile, the status wrapped between its words: the
            // name keeps the rest.
            ColumnLayout {
                spacing: 4
                Layout.maximumWidth: Math.max(tile.longestStatusWord, tile.width * 2 / 5)
                PatientGender { Layout.alignment: Qt.AlignRight; patient: tile.patient }
                PatientStatus {
                    id: status
                    objectName: "patientStatus"
                    Layout.alignment: Qt.AlignRight
                    Layout.fillWidth: true
                    Layout.minimumWidth: tile.longestStatusWord
                    patient: tile.patient
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.WordWrap
                }
            }
        }
    }
}
