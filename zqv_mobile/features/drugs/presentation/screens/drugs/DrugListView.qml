import QtQuick
import Zqv

// The catalogue's body, padded at the sides and following the list's state: before any
// term the scanner preview, a loader while page 1 loads, then the rows and, once the width
// inside the padding is 470 or more, the chosen drug's card beside them.
Item {
    id: root

    property PaginatedListBlocBase listBloc: BlocProvider.of("DrugsListBloc") as PaginatedListBlocBase
    /// Whether the detail pane stands beside the list: a tap on a row fills it.
    readonly property bool detailPaneShown: (content.item as ZqvSplitView)?.sideBySide ?? false

    ResponsiveHorizontalPadding {
        id: padding
        anchors.fill: parent

        Loader {
            id: content
            width: parent.width
            height: root.height
            sourceComponent: {
                switch (root.listBloc ? root.listBloc.stateCase : "") {
                case "loaded":
                    return splitView;
                case "loading":
                    return loading;
                default:
                    return scannerPreview;
                }
            }
        }
    }

    // Built by the Loader above, in this file's context (Qt 6.4's Loader refuses bound
    // components); the lines that reach its ids are marked for the linter.
    Component {
        id: scannerPreview
        Item { objectName: "scannerPreview" }
    }

    Component {
        id: loading
        CenteredLoader {}
    }

    Component {
        id: splitView
        ZqvSplitView {
            objectName: "drugsSplitView"
            listBuilder: drugRows // qmllint disable unqualified
            detailBuilder: detailPane // qmllint disable unqualified
        }
    }

    Component {
        id: drugRows
        PaginatedListBlocBuilder {
            blocType: "DrugsListBloc"
            emptyKey: "drugs.list.empty"
            itemBuilder: drugRow // qmllint disable unqualified
        }
    }

    Component {
        id: drugRow
        DrugsListTile {
            required property var item
            required property int index
            drug: item
            detailPaneShown: root.detailPaneShown // qmllint disable unqualified
        }
    }

    Component {
        id: detailPane
        SingleStateBuilder {
            objectName: "drugDetailPane"
            blocType: "DrugDetailsBloc"
            caseName: "loaded"
            builder: paneCard // qmllint disable unqualified
        }
    }

    Component {
        id: paneCard
        Flickable {
            id: flick
            required property var blocState
            clip: true
            contentHeight: card.implicitHeight
            boundsBehavior: ScrollBehaviorModified.scrollPhysics
            DrugDetailsCard {
                id: card
                width: flick.width
                drug: flick.blocState.drug
            }
        }
    }
}
