import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The grey band with the shown patient's data: a table headed by the patient's name on wide
// bands, label-value lines on phones with the rarer values behind a chevron. The list row fills it until the full
// record arrives; without a patient it shows a progress indicator.
Rectangle {
    id: root

    property PatientDetailsBloc bloc: BlocProvider.of("PatientDetailsBloc") as PatientDetailsBloc
    readonly property var header: bloc ? bloc.header : ({})
    readonly property bool hasPatient: header.fullName !== undefined

    color: AppColors.lightGrey
    implicitHeight: (hasPatient ? padding.implicitHeight : 60) + 1

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: AppColors.hairline
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: !root.hasPatient
        running: visible
        width: 32
        height: 32
    }

    ResponsiveHorizontalPadding {
        id: padding
        width: parent.width
        visible: root.hasPatient

        // Chosen by the width inside the band's inset: below 470 the phone layout. Each is
        // made the first time it shows and then kept, with its expanded lines.
        Loader {
            width: parent.width
            visible: parent.width < Responsive.mobile
            active: visible || item !== null
            sourceComponent: phoneLayout
        }
        Loader {
            width: parent.width
            visible: parent.width >= Responsive.mobile
            active: visible || item !== null
            sourceComponent: wideLayout
        }
    }

    Component {
        id: phoneLayout
        PhoneLayout { header: root.header } // qmllint disable unqualified
    }
    Component {
        id: wideLayout
        WideLayout { header: root.header } // qmllint disable unqualified
    }

    component HeaderText: Text {
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }

    component WideLayout: Item {
        id: wide
        property var header: ({})
        objectName: "patientHeaderTable"
        implicitHeight: grid.implicitHeight + 20
        GridLayout {
            id: grid
            y: 10
            columns: 5
            columnSpacing: 10
            rowSpacing: 6
            // Whose record this is, first: the phone layout names the patient too.
            HeaderText { text: "User Name:" }
            HeaderText {
                id: name
                objectName: "patientHeaderName"
                Layout.columnSpan: 4
                Layout.maximumWidth: Math.max(0, wide.width - name.x)
                text: wide.header.fullName ?? ""
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            HeaderText { text: Translations.translate("patients.details.header.sku") }
            HeaderText { text: wide.header.sku ?? ""; font.weight: Font.Bold }
            Item { implicitWidth: 20 }
            HeaderText { text: Translations.translate("patients.details.header.phone") }
            HeaderText { text: wide.header.phone ?? ""; font.weight: Font.Bold }
            HeaderText { text: Translations.translate("patients.details.header.dob") }
            HeaderText { text: wide.header.dateOfBirth ?? ""; font.weight: Font.Bold }
            Item { implicitWidth: 20 }
            HeaderText { text: Translations.translate("patients.details.header.email") }
            HeaderText { text: wide.header.email ?? ""; font.weight: Font.Bold }
        }
    }

    component Line: RowLayout {
        property string label
        property string value
        spacing: 10
        HeaderText { text: parent.label }
        HeaderText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            text: parent.value
            font.weight: Font.DemiBold
        }
    }

    component PhoneLayout: Item {
        id: phone
        property var header: ({})
        objectName: "patientHeaderLines"
        property bool expanded: false
        implicitHeight: lines.implicitHeight + 16
        RowLayout {
            width: parent.width
            y: 8
            spacing: 5
            ColumnLayout {
                id: lines
                Layout.fillWidth: true
                spacing: 4
                Line { Layout.fillWidth: true; label: "User Name:"; value: phone.header.fullName ?? "" }
                Line {
                    Layout.fillWidth: true
                    label: Translations.translate("patients.details.header.sku")
                    value: phone.header.sku ?? ""
                }
                SlideYAnimation {
                    Layout.fillWidth: true
                    shown: phone.expanded
                    ColumnLayout {
                        width: parent.width
                        spacing: 4
                        Line {
                            Layout.fillWidth: true
                            visible: (phone.header.dateOfBirth ?? "") !== ""
                            label: Translations.translate("patients.details.header.dob")
                            value: phone.header.dateOfBirth ?? ""
                        }
                        Line {
                            Layout.fillWidth: true
                            label: Translations.translate("patients.details.header.phone")
                            value: phone.header.phone ?? ""
                        }
                        Line {
                            Layout.fillWidth: true
                            label: Translations.translate("patients.details.header.email")
                            value: phone.header.email ?? ""
                        }
                    }
                }
            }
            ToolButton {
                objectName: "patientHeaderExpandButton"
                Layout.alignment: Qt.AlignVCenter
                flat: true
                Accessible.name: phone.expanded ? "Show less" : "Show more"
                contentItem: Item {
                    implicitWidth: 28
                    implicitHeight: 28
                    ZqvIcon {
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        name: "keyboard_arrow_down_outlined"
                        color: AppColors.link
                        rotation: phone.expanded ? 180 : 0
                    }
                }
                ZqvFocusRing {}
                onClicked: phone.expanded = !phone.expanded
            }
        }
    }
}
