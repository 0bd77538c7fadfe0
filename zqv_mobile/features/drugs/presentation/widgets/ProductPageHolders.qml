import QtQuick
import Zqv

// The product details holder over the nearest DrugVendorsBloc, loaded at once, and the
// holders of the patient's photos and note over it, made only when the block that shows
// them reads them.
BlocProvider {
    id: root

    /// None for a product known only at vendors.
    property var drugId: undefined
    property string upc
    property var pagePatientId: undefined
    default property alias content: noteProvider.data

    readonly property BlocBase authBloc: BlocProvider.of("AuthBloc")
    readonly property ProductAccess access: ProductAccess {
        authBloc: root.authBloc
        pagePatientId: root.pagePatientId
    }

    type: "DrugProductDetailsBloc"
    args: [BlocProvider.of("DrugVendorsBloc")]
    lazy: false
    onCreated: created => created.send("loadDrugProduct", root.drugId === undefined
                                        ? { "upc": root.upc } : { "drugId": root.drugId, "upc": root.upc })

    BlocProvider {
        id: imagesProvider
        anchors.fill: parent
        type: "ProductImagesBloc"
        args: [root.access.patientId, root.bloc, root.upc]

        BlocProvider {
            id: noteProvider
            anchors.fill: parent
            type: "ProductNoteBloc"
            args: [root.access.patientId, root.bloc]
        }
    }
}
