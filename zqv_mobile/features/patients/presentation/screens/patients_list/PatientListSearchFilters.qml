import QtQuick
import Zqv

// The chip row of the patient search: one chip per mode; a tap on any chip, the selected
// one included, changes the mode (which drops the criterion).
ZqvTabsSection {
    id: root

    property PatientsSearchBloc bloc: BlocProvider.of("PatientsSearchBloc") as PatientsSearchBloc

    objectName: "patientListSearchFilters"
    items: ["name", "disease", "drug", "status"]
    labelOf: mode => Translations.translate("patients.filters." + mode)
    selectedItem: bloc ? bloc.state.mode : "name"
    brightness: "dark"
    onItemSelected: (chip, mode) => {
        if (root.bloc)
            root.bloc.send("changeMode", { mode: mode })
    }
}
