import QtQuick
import Zqv

// The management page's own holder, made fresh at every visit (it loads every watchlist at
// once) and closed when the page leaves; the page itself is the one of its nested stack.
BlocProvider {
    id: screen

    property RoutePage routePage: null

    type: "WatchlistManageBloc"
    args: [BlocProvider.of("WatchlistListBloc")]
    onCreated: holder => holder.send("started", {})

    RouterView {
        anchors.fill: parent
        router: screen.routePage ? screen.routePage.childRouter : null
    }
}
