import QtQuick
import Zqv

// The global search, the first page after sign-in: one search term followed by three
// lists (drugs, diseases, products), none of which lists anything for an empty term. Each
// holder is made at its first use (a list when its mode is first shown) and closed with
// the page.
BlocProvider {
    id: screen

    property RoutePage routePage: null

    type: "SearchBloc"

    BlocProvider {
        anchors.fill: parent
        type: "GlobalSearchInputBloc"

        BlocProvider {
            anchors.fill: parent
            type: "BarcodeScanningBloc"

            BlocProvider {
                anchors.fill: parent
                type: "ProductListBloc"
                args: [screen.bloc]
                onCreated: list => list.send("refreshRequested", {})

                BlocProvider {
                    anchors.fill: parent
                    type: "DrugsListBloc"
                    args: [screen.bloc]
                    onCreated: list => list.send("refreshRequested", {})

                    BlocProvider {
                        anchors.fill: parent
                        type: "DiseaseListBloc"
                        args: [screen.bloc, false]
                        onCreated: list => list.send("refreshRequested", {})

                        SearchView {
                            anchors.fill: parent
                        }
                    }
                }
            }
        }
    }
}
