import QtQuick
import Zqv

// The name field of the create or edit page, bound to the form: an edit sends
// `nameChanged`, and a name the form sets itself (a reset, a load, a restore) replaces the
// field's text. An emptied name turns the shadow red.
ZQVTextField {
    id: root

    property BlocBase bloc: null
    readonly property var name: bloc ? bloc.state.name : ({})

    function follow() {
        if (root.name.value !== undefined && root.text !== root.name.value)
            root.text = root.name.value;
    }

    hint: ""
    errorText: name.status === "invalid" && name.value === "" ? "Watchlist name is required" : undefined
    onEdited: text => { if (root.bloc) root.bloc.send("nameChanged", { name: text }); }
    onNameChanged: follow()
    Component.onCompleted: follow()
}
