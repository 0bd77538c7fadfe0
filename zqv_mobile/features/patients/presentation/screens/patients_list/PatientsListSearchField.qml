import QtQuick
import QtQuick.Controls
import Zqv

// The input of the chosen search mode: a name field, or a disease, drug or status field
// with suggestions. A mode change builds the new input afresh, with an empty text.
Item {
    id: root

    property PatientsSearchBloc bloc: BlocProvider.of("PatientsSearchBloc") as PatientsSearchBloc
    readonly property string mode: bloc ? bloc.state.mode : "name"
    /// Whether the input takes the keyboard focus when it is made (the search the user just
    /// opened).
    property bool takesFocus: false

    function send(caseName, args) {
        if (root.bloc)
            root.bloc.send(caseName, args)
    }

    function hint(mode) {
        return Translations.translate("patients.filters." + mode)
    }

    objectName: "patientsListSearchField"
    implicitWidth: 280
    implicitHeight: loader.implicitHeight

    // Not called "suggestions": inside a suggestion field that name is the field's own list.
    PatientFilterSuggestions { id: catalogueSuggestions }

    Loader {
        id: loader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.mode === "disease" ? byDisease
                       : root.mode === "drug" ? byDrug
                       : root.mode === "status" ? byStatus : byName
        onLoaded: if (root.takesFocus) (loader.item as Item)?.forceActiveFocus()
    }

    Component {
        id: byName
        TextField {
            id: nameField
            objectName: "patientSearchByName"
            leftPadding: InputStyles.searchFieldHorizontalPadding
            rightPadding: InputStyles.searchFieldHorizontalPadding
            topPadding: InputStyles.searchFieldVerticalPadding + 4
            bottomPadding: InputStyles.searchFieldVerticalPadding + 4
            font: AppTheme.bodyMedium
            color: "#FFFFFF"
            selectionColor: AppTheme.secondary
            placeholderText: root.hint("name") // qmllint disable unqualified
            placeholderTextColor: "#FFFFFF"
            inputMethodHints: Qt.ImhNoAutoUppercase
            EnterKey.type: Qt.EnterKeySearch
            cursorDelegate: ZqvCursor { width: 2; color: "#FFFFFF" }
            background: ZQVInputBorder {
                fillColor: InputStyles.searchFieldFill
                color: nameField.activeFocus ? AppTheme.inputFocusedBorder : AppTheme.inputBorder
            }
            onAccepted: root.send("search", { term: text }) // qmllint disable unqualified
            onActiveFocusChanged: {
                if (activeFocus)
                    selectAll()
                else
                    root.send("search", { term: text }) // qmllint disable unqualified
            }
            // A term set from outside (clear()) shows in the field.
            property string seenTerm: ""
            Connections {
                target: root.bloc // qmllint disable unqualified
                function onStateChanged() {
                    const term = root.bloc.state.searchTerm // qmllint disable unqualified
                    if (term === nameField.seenTerm)
                        return
                    nameField.seenTerm = term
                    if (nameField.text !== term)
                        nameField.text = term
                }
            }
        }
    }

    Component {
        id: byDisease
        ZQVTypeaheadField {
            objectName: "patientSearchByDisease"
            hint: root.hint("disease") // qmllint disable unqualified
            displayString: item => item.name
            suggestionsCallback: pattern => new Promise((resolve, reject) => catalogueSuggestions.ask("disease", pattern, resolve, reject))
            onSelected: item => root.send("diseaseSelected", { diseaseId: item.id })
        }
    }

    Component {
        id: byDrug
        ZQVTypeaheadField {
            objectName: "patientSearchByDrugs"
            hint: root.hint("drug") // qmllint disable unqualified
            displayString: item => item.name
            suggestionsCallback: pattern => new Promise((resolve, reject) => catalogueSuggestions.ask("drug", pattern, resolve, reject))
            onSelected: item => root.send("drugSelected", { drugId: item.id })
        }
    }

    Component {
        id: byStatus
        ZQVTypeaheadField {
            objectName: "patientSearchByStatus"
            hint: root.hint("status") // qmllint disable unqualified
            displayString: item => item.label
            // Every status, whatever was typed.
            suggestionsCallback: () => root.bloc ? root.bloc.statusOptions() : []
            onSelected: item => root.send("statusSelected", { status: item.status })
        }
    }
}
