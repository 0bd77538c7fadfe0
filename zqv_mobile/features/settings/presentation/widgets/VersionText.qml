import QtQuick
import Zqv

// "Version: <version> (<build>)" from the application's AppInfoBloc (provided at the root).
// The first line drawn starts the holder reading the version; before it arrives only the
// fixed parts show. Font and colour are the caller's (the surrounding default otherwise).
Text {
    id: root

    /// The holder; found above this item unless given.
    property AppInfoBloc bloc: BlocProvider.of("AppInfoBloc") as AppInfoBloc
    readonly property var appInfo: bloc ? bloc.state : ({})

    text: "Version: " + (appInfo.version ?? "") + " (" + (appInfo.build ?? "") + ")"
    textFormat: Text.PlainText

    Component.onCompleted: if (bloc) bloc.start()
    onBlocChanged: if (bloc) bloc.start()
}
