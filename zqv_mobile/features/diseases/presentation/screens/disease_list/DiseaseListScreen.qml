import QtQuick
import Zqv

// The disease catalogue with its own search term, list (every disease while the term is
// empty) and side pane. Each holder is made at its first use and closed with the page.
BlocProvider {
    id: screen

    property RoutePage routePage: null

    type: "SearchBloc"

    BlocProvider {
        anchors.fill: parent
        type: "DiseaseListBloc"
        args: [screen.bloc, true]
        onCreated: list => list.send("refreshRequested", {})

        BlocProvider {
            anchors.fill: parent
            type: "DiseaseDetailsBloc"

            DiseaseListView {
                anchors.fill: parent
            }
        }
    }
}
