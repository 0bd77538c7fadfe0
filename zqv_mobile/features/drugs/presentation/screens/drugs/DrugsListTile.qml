import QtQuick
import Zqv

// One catalogue row: the drug's name, then its brand names (at most two lines). A tap
// shows the drug in the catalogue's detail pane while that pane stands beside the list
// (`detailPaneShown`), else it opens the drug's page.
SimpleListTile {
    id: tile

    /// The row, a DrugList as QML reads it.
    required property var drug
    property bool detailPaneShown: false

    readonly property bool hasBrands: !!drug.brandNames && drug.brandNames.length > 0

    objectName: "drugsListTile"

    onTapped: {
        if (tile.detailPaneShown) {
            const details = BlocProvider.of("DrugDetailsBloc");
            if (details)
                details.send("drugRequested", { drugId: tile.drug.id });
        } else if (tile.StackRouter.router) {
            tile.StackRouter.router.pushNamed("DrugDetailsRoute", { drugId: tile.drug.id });
        }
    }

    Column {
        id: column
        width: parent.width
        spacing: 5

        Text {
            objectName: "drugName"
            width: parent.width
            text: DrugUtils.displayName(tile.drug.name)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyLarge
            color: AppTheme.textColor
        }
        Text {
            objectName: "brandNames"
            width: parent.width
            text: tile.hasBrands ? tile.drug.brandNames.join(", ") : "No brands found"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Qt.font({
                family: AppTheme.bodyMedium.family,
                pixelSize: AppTheme.bodyMedium.pixelSize,
                italic: !tile.hasBrands
            })
            color: "#757575"
        }
    }
}
