import QtQuick
import Zqv

// The watchlists of one patient: the list, the create or edit page and the management page
// in a nested stack, all working on the holders made here, which close when the screen
// leaves. They are made for this screen alone, so no other patient's watchlists carry over.
BlocProvider {
    id: screen

    property RoutePage routePage: null
    property int patientId: 0

    type: "WatchlistListBloc"
    args: [patientId]
    onCreated: holder => holder.send("refreshRequested", {})

    BlocProvider {
        id: editor
        anchors.fill: parent
        type: "WatchlistCreateUpdateBloc"
        // Set once every binding above holds, so that the list holder is made with the
        // patient id: the form refreshes that same list after each change.
        Component.onCompleted: args = [screen.bloc]

        RouterView {
            anchors.fill: parent
            router: screen.routePage ? screen.routePage.childRouter : null
        }
    }
}
