import QtQuick
import Zqv

// The drug catalogue page: its search term, the list that follows the term and the holder
// of the drug shown beside the list on wide screens. Each is made at its first use and
// closed when the page leaves.
BlocProvider {
    id: screen

    property RoutePage routePage: null
    readonly property alias view: view

    type: "DrugsListSearchBloc"

    BlocProvider {
        anchors.fill: parent
        type: "DrugsListBloc"
        args: [screen.bloc]

        BlocProvider {
            anchors.fill: parent
            type: "DrugDetailsBloc"

            DrugsView {
                id: view
                anchors.fill: parent
            }
        }
    }
}
