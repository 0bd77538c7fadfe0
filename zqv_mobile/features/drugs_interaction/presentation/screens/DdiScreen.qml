import QtQuick
import Zqv

// The page of DdiRoute: checks drug `drugId` against the patient's watchlists or against
// catalogue drugs found by name. It makes the search holder, then the two result holders
// that follow it, and only then starts the search holder, so that both hear its first
// state (the views that read the result holders are pages shown once it has loaded). The
// drug's details and the barcode lookup are made at their first use. All close with the
// page.
Item {
    id: root

    property RoutePage routePage: null
    property int drugId: 0

    BlocProvider {
        id: searchProvider
        anchors.fill: parent
        type: "DrugDrugInteractionSearchBloc"

        BlocProvider {
            id: watchlistProvider
            anchors.fill: parent
            type: "DrugWatchlistInteractionBloc"

            BlocProvider {
                id: customProvider
                anchors.fill: parent
                type: "DrugDrugInteractionBloc"

                BlocProvider {
                    anchors.fill: parent
                    type: "DrugDetailsBloc"
                    onCreated: bloc => bloc.send("drugRequested", { drugId: root.drugId })

                    BlocProvider {
                        anchors.fill: parent
                        type: "BarcodeScanningBloc"

                        DdiView {
                            anchors.fill: parent
                            routePage: root.routePage
                        }
                    }
                }
            }
        }
    }

    Component.onCompleted: {
        const search = searchProvider.bloc;
        watchlistProvider.args = [root.drugId, search];
        customProvider.args = [root.drugId, search];
        if (!search || !watchlistProvider.bloc || !customProvider.bloc)
            return;
        search.send("started");
    }
}
