import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zqv

// Every kit component on one page, for looking at the kit as a user would.
// `mode` opens the drawer or one of the dialogs over it.
Rectangle {
    id: gallery

    property string mode: "components"

    // The application's root sets these for the whole tree.
    Material.primary: AppTheme.primary
    Material.accent: AppTheme.primary

    color: "#FFFFFF"

    Column {
        id: column
        width: parent.width
        spacing: 16

        ZQVAppBar {
            width: parent.width
            title: "Patients"
            hasDrawer: true
            onMenuRequested: drawer.open()
        }
        ZQVSimpleAppBar {
            width: parent.width
            title: "Drug details"
            canPop: true
        }
        ZQVAppBar {
            width: parent.width
            title: "Interactions"
            canPop: true
            toolbarHeight: 90
            bottomRow: ZqvTabsSection {
                implicitHeight: 30
                items: ["Drug", "Custom", "Watchlist"]
                selectedItem: "Drug"
                brightness: "dark"
            }
        }

        ResponsiveHorizontalPadding {
            width: parent.width
            ColumnLayout {
                width: parent.width
                spacing: 14

                DetailsTextTitleSection {
                    Layout.fillWidth: true
                    title: "Search"
                    Rectangle {
                        color: AppColors.brand
                        height: 56
                        ZQVSearchField {
                            anchors { left: parent.left; right: parent.right; margins: 10; verticalCenter: parent.verticalCenter }
                            bloc: null // no search behind the gallery
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    ZQVTextField {
                        Layout.fillWidth: true
                        hint: "E-mail"
                        text: "ann.lee@example.com"
                        keyboardType: "email"
                    }
                    ZQVTextField {
                        Layout.fillWidth: true
                        hint: "Password"
                        obscureText: true
                        text: "secret"
                        errorText: "form.password.error.empty"
                        errorMessage: "Enter your password"
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    ZQVDropdownField {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        hint: "Analysis status"
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: 44
                        color: AppColors.brand
                        ZQVTypeaheadField {
                            anchors { fill: parent; margins: 4 }
                            hint: "Find a patient"
                        }
                    }
                }

                Flow {
                    Layout.fillWidth: true
                    spacing: 10
                    ZQVBadge { color: "#F9A825"; text: "Use with caution" }
                    ZQVBadge { color: "#62C888"; text: "Use as directed" }
                    ZQVBadge { color: "#D32F2F"; text: "Needs attention" }
                    ZQVBadge { color: AppTheme.primary; text: "Level 1A"; fixedWidth: 110 }
                }

                Flow {
                    Layout.fillWidth: true
                    spacing: 10
                    ZQVDialogActionButton { text: "Apply" }
                    ZQVDialogCloseButton {}
                    ZQVDialogCloseTextButton { label: "Cancel" }
                    ZQVIconButton { elevated: true; iconName: "settings" }
                    ZQVCloseButton {}
                    ZQVIconButton { iconName: "settings"; anchors.verticalCenter: undefined }
                    ZQVLabeledRadioButton { label: "Production"; value: "production"; groupValue: "production" }
                    ZQVLabeledRadioButton { label: "Demo"; value: "demo"; groupValue: "production" }
                }

                ZqvTabsSection {
                    Layout.fillWidth: true
                    sidePadding: 0
                    items: ["All", "Pending", "Completed", "Rejected"]
                    selectedItem: "Pending"
                    brightness: "light"
                    enabledItems: ["All", "Pending", "Completed"]
                }

                Flow {
                    Layout.fillWidth: true
                    spacing: 16
                    ZQVLogo {}
                    UserAvatar { firstName: "Ann"; lastName: "Lee"; avatarRadius: 30 }
                    UserAvatar { firstName: "Bo"; lastName: ""; avatarRadius: 30 }
                    ZQVImage { implicitWidth: 60; implicitHeight: 60; url: "" }
                }

                DetailsTextTitleSection {
                    Layout.fillWidth: true
                    title: "Product name"
                    TextElipsis {
                        plainText: "Acetylsalicylic acid 500 mg gastro-resistant tablets, 100 pieces in a blister pack"
                    }
                }

                DetailsTextSection {
                    Layout.fillWidth: true
                    title: "Clinical evidence"
                    expanded: true
                    lines: ["Patients with this genotype may have a reduced response.", "", "Consider an alternative drug."]
                }

                ShowMoreSection {
                    id: showMore
                    Layout.fillWidth: true
                    collapsedLines: 3
                    words: "CYP2C19 poor metabolizers have a greatly reduced ability to convert the drug to its active form; this leads to higher platelet reactivity and a greater risk of adverse cardiovascular events, so an alternative antiplatelet therapy is recommended where there is no contraindication.".split(" ")
                    onToggled: expanded = !expanded
                }

                SimpleListTile {
                    Layout.fillWidth: true
                    Text { text: "A simple list tile"; font: AppTheme.bodyLarge }
                }

                ZqvSplitView {
                    Layout.fillWidth: true
                    implicitHeight: 60
                    listBuilder: Component { Rectangle { color: "#F8F8F8"; Text { anchors.centerIn: parent; text: "List"; font: AppTheme.bodyMedium } } }
                    detailBuilder: Component { Rectangle { color: "#E5E7EB"; Text { anchors.centerIn: parent; text: "Detail"; font: AppTheme.bodyMedium } } }
                }
            }
        }

        DecoratedTabBar {
            width: parent.width
            tabBar: TabBar {
                background: null
                TabButton { text: "Departments" }
                TabButton { text: "Diseases" }
                TabButton { text: "Drugs" }
            }
        }

        BottomTabBar {
            width: parent.width
            currentIndex: 1
            tabs: [
                { name: "Departments", image: "qrc:/assets/icons/home.svg", disabled: false },
                { name: "Drugs", image: "qrc:/assets/icons/medication_sharp.svg", disabled: false },
                { name: "Documents", image: "qrc:/assets/icons/qr_code.svg", disabled: false },
            ]
        }

        Row {
            width: parent.width
            height: 520
            NoDocumentStatusImageView {
                width: parent.width / 2
                height: parent.height
                subtitle: "The report will appear here once it is ready."
            }
            UnAuthenticatedTeaser {
                width: parent.width / 2
                height: parent.height
            }
        }
    }

    ZQVDrawer {
        id: drawer
        authBloc: null
        environmentBloc: null
        authState: ({ case: "authenticated", user: { firstName: "Ann", lastName: "Lee" }, account: { userType: "Patient", patients: [3] } })
        environment: ({ type: "demo", name: "Demo" })
        matchedPaths: ["", "drugs"]
    }
    AreYouSureDialog { id: areYouSure; message: "Do you really want to delete your account? This cannot be undone." }
    ChangeEnviromentDialog { id: environment; currentType: "demo" }
    DisclaimerDialog { id: disclaimer }

    function openMode() {
        if (mode === "drawer")
            drawer.open()
        else if (mode === "confirm")
            areYouSure.open()
        else if (mode === "environment")
            environment.open()
        else if (mode === "disclaimer")
            disclaimer.open()
    }
}
