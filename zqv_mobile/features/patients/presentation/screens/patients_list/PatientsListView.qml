import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The list screen's bar (title, search field, filter chips, view switch) over the list or
// grid of patients, which a pull past the top refreshes.
Page {
    id: view

    property PatientsListBloc listBloc: BlocProvider.of("PatientsListBloc") as PatientsListBloc
    property PatientsSearchBloc searchBloc: BlocProvider.of("PatientsSearchBloc") as PatientsSearchBloc
    /// Whether the chip row shows under the bar.
    property bool filtersShown: false
    readonly property string stateCase: listBloc ? listBloc.stateCase : "initial"
    readonly property string viewType: listBloc ? listBloc.viewType : "list"
    readonly property BlocBuilderStyle style: BlocBuilderStyle {}

    function refresh() {
        if (view.listBloc)
            view.listBloc.send("refreshRequested")
    }

    objectName: "patientsListView"

    header: ZQVAppBar {
        id: bar
        hasDrawer: true
        toolbarHeight: view.filtersShown ? 90 : 60
        onMenuRequested: drawer.open()
        titleItem: ScreenSizeBuilder {
            id: titleArea
            anchors.fill: parent
            mobile: view.filtersShown ? narrowSearch : narrowTitle
            desktop: wideTitle
        }
        // The chips are made when the search opens: most visits never open it.
        bottomRow: Item {
            implicitHeight: view.filtersShown ? 40 : 0
            visible: view.filtersShown
            Loader {
                width: parent.width
                active: view.filtersShown
                sourceComponent: filterChips
            }
        }
    }

    Component {
        id: filterChips
        PatientListSearchFilters {
            sidePadding: 16
        }
    }

    Component {
        id: narrowTitle
        RowLayout {
            spacing: 0
            Text {
                Layout.fillWidth: true
                text: "PATIENTS"
                textFormat: Text.PlainText
                font: AppTheme.titleLarge
                color: "#FFFFFF"
            }
            ZQVIconButton {
                objectName: "searchButton"
                Layout.rightMargin: 16
                iconName: "search"
                iconColor: "#FFFFFF"
                onClicked: view.filtersShown = true // qmllint disable unqualified
            }
        }
    }

    Component {
        id: narrowSearch
        RowLayout {
            spacing: 10
            // Opened by the search button: the field is what the user came for.
            PatientsListSearchField {
                Layout.fillWidth: true
                takesFocus: true
            }
            AbstractButton {
                objectName: "cancelSearch"
                Layout.rightMargin: 16
                padding: 4
                contentItem: Text {
                    text: "Cancel"
                    textFormat: Text.PlainText
                    font: AppTheme.bodyLarge
                    color: "#FFFFFF"
                }
                ZqvFocusRing { ringColor: "#FFFFFF" }
                onClicked: {
                    view.filtersShown = false // qmllint disable unqualified
                    if (view.searchBloc)
                        view.searchBloc.send("clear")
                }
            }
        }
    }

    Component {
        id: wideTitle
        RowLayout {
            id: halves
            spacing: 10
            // The left half holds the title whatever the search field would take.
            Text {
                Layout.preferredWidth: (halves.width - halves.spacing) / 2
                text: Translations.translate("patients.title")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.titleLarge
                color: "#FFFFFF"
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.rightMargin: 16
                spacing: 10
                PatientsListSearchField {
                    Layout.fillWidth: true
                }
                ZQVIconButton {
                    objectName: "filterButton"
                    iconName: "filter_list"
                    iconColor: "#FFFFFF"
                    onClicked: view.filtersShown = !view.filtersShown // qmllint disable unqualified
                }
                // Shows the view it switches to.
                ZQVIconButton {
                    objectName: "viewChangeButton"
                    readonly property string other: view.viewType === "list" ? "grid" : "list" // qmllint disable unqualified
                    iconName: other === "grid" ? "grid_view" : "view_list"
                    iconColor: "#FFFFFF"
                    onClicked: {
                        if (view.listBloc) // qmllint disable unqualified
                            view.listBloc.send("changeView", { view: other })
                    }
                }
            }
        }
    }

    Loader {
        id: listArea
        objectName: "patientsListArea"
        anchors.fill: parent
        sourceComponent: view.stateCase !== "loaded" ? loading
                       : view.listBloc.rows.count === 0 ? empty : rowsArea
    }

    // Ends the pull at once: the answer replaces the list when it comes.
    Connections {
        target: listArea.item
        ignoreUnknownSignals: true
        function onDragEnded() {
            const flickable = listArea.item as Flickable
            if (flickable && flickable.verticalOvershoot <= -view.style.refreshTrigger)
                view.refresh()
        }
    }

    Component {
        id: loading
        CenteredLoader {}
    }

    Component {
        id: empty
        EmptyScrollableLabel {
            text: Translations.translate("patients.empty")
        }
    }

    Component {
        id: rowsArea
        SwitchAnimation {
            id: switcher
            // The grid only where the bar offers the switch back to the list.
            component: view.viewType === "grid" && titleArea.screenSize !== "mobile" ? grid : list // qmllint disable unqualified
            Connections {
                target: switcher.item
                ignoreUnknownSignals: true
                function onDragEnded() {
                    const flickable = switcher.item as Flickable
                    if (flickable && flickable.verticalOvershoot <= -view.style.refreshTrigger) // qmllint disable unqualified
                        view.refresh()
                }
            }
        }
    }

    Component {
        id: list
        PatientsList {
            rows: view.listBloc.rows // qmllint disable unqualified
        }
    }

    Component {
        id: grid
        PatientsGrid {
            rows: view.listBloc.rows // qmllint disable unqualified
        }
    }

    ZQVDrawer {
        id: drawer
        parent: view
        interactive: view.visible
    }
}
