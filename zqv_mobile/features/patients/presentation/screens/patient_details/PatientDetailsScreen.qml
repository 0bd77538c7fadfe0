import QtQuick
import Zqv

// The page of PatientDetailsRoute. It provides the holders of all its tabs; each is made at
// its first lookup from below, and its first event goes out then, so a tab's data is asked
// for when the tab is first shown and a holder nothing reads is never made. All of them
// close when the page leaves.
Item {
    id: screen

    property RoutePage routePage: null
    property int patientId: 0
    /// The list row the page was opened from, when there is one.
    property var patient: undefined

    BlocProvider {
        anchors.fill: parent
        type: "PatientDashboardBloc"
        args: [screen.patientId]
        onCreated: holder => holder.send("refreshRequested")

        BlocProvider {
            anchors.fill: parent
            type: "PatientDiseaseListBloc"
            args: [screen.patientId]
            onCreated: holder => holder.send("started")

            BlocProvider {
                anchors.fill: parent
                type: "PatientDiseaseDetailsBloc"
                args: [screen.patientId]

                BlocProvider {
                    anchors.fill: parent
                    type: "PatientDrugListBloc"
                    args: [screen.patientId]
                    onCreated: holder => holder.send("started")

                    BlocProvider {
                        anchors.fill: parent
                        type: "PatientDrugDetailsBloc"
                        args: [screen.patientId]

                        BlocProvider {
                            anchors.fill: parent
                            type: "PatientDepartmentsBloc"
                            args: [screen.patientId]
                            onCreated: holder => holder.send("refreshRequested")

                            BlocProvider {
                                anchors.fill: parent
                                type: "PatientGcTmBloc"
                                args: [screen.patientId]
                                onCreated: holder => holder.send("refreshRequested")

                                BlocProvider {
                                    anchors.fill: parent
                                    type: "PatientDetailsBloc"
                                    args: [screen.patientId, screen.patient]
                                    lazy: false
                                    onCreated: holder => holder.send("load")

                                    BlocProvider {
                                        anchors.fill: parent
                                        type: "BarcodeScanningBloc"
                                        lazy: false

                                        PatientDetailsView {
                                            anchors.fill: parent
                                            routePage: screen.routePage
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
