import QtQuick
import Zqv

// The patient list: the search holder and the list that follows it, made when the screen
// is built (the list at once, with its first load) and closed when it leaves.
Item {
    id: root

    property RoutePage routePage: null

    BlocProvider {
        id: searchProvider
        anchors.fill: parent
        type: "PatientsSearchBloc"

        BlocProvider {
            id: listProvider
            anchors.fill: parent
            type: "PatientsListBloc"
            lazy: false
            args: [searchProvider.bloc]
            onCreated: holder => holder.send("refreshRequested")

            PatientsListView {
                anchors.fill: parent
            }
        }
    }
}
