import QtQuick
import Zqv

// The page of CreatePatientProfileRoute: makes its own CreatePatientProfileBloc over the
// AuthBloc above it, asks it for the patient's record at once, and closes it on leaving.
Item {
    id: root

    property RoutePage routePage: null
    property var createBloc: () => {
        const bloc = AuthForms.createPatientProfileBloc(BlocProvider.of("AuthBloc"));
        if (bloc)
            bloc.send("dataLoaded");
        return bloc;
    }

    BlocProvider {
        id: provider
        anchors.fill: parent
        type: "CreatePatientProfileBloc"
        lazy: false
        create: root.createBloc

        CreatePatientProfileView {
            anchors.fill: parent
            bloc: provider.bloc
            routePage: root.routePage
        }
    }
}
