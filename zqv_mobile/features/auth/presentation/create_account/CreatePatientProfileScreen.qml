import QtQuick
import Zqv

// The page of CreatePatientProfileRoute: makes its own CreatePatientProfileBloc, asks it for
// the patient's record at once, and closes it on leaving.
Item {
    id: root

    property RoutePage routePage: null

    BlocProvider {
        id: provider
        anchors.fill: parent
        type: "CreatePatientProfileBloc"
        lazy: false
        onCreated: holder => holder.send("dataLoaded")

        CreatePatientProfileView {
            anchors.fill: parent
            bloc: provider.bloc
            routePage: root.routePage
        }
    }
}
