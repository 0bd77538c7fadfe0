import QtQuick
import QtQuick.Controls
import Zqv

// Draws a paged list holder: `placeholder` (or "Initial") in the initial state, a loader while
// page 1 loads, the translated `emptyKey` for an empty list, else the rows built by
// `itemBuilder`, with a last loader row while more can be loaded. Building that row asks for
// the next page. Pulling the list (or the empty text) down past its top edge refreshes; the
// indicator spins until the holder has settled.
//
// `itemBuilder`'s root declares `required property var item` (the row's QML view) and
// `required property int index` (its place in the loaded data, from 0).
Item {
    id: root

    // The holder: the nearest provider's of `blocType`, unless set directly.
    property string blocType: "PaginatedListBlocBase"
    property PaginatedListBlocBase bloc: BlocProvider.of(blocType) as PaginatedListBlocBase
    property Component itemBuilder
    property string emptyKey
    property bool shrinkWrap: false
    property Component placeholder: null

    readonly property bool refreshing: d.refreshing
    readonly property Item view: content.item as Item
    readonly property BlocBuilderStyle style: BlocBuilderStyle {}

    // What a pull past the threshold does.
    function refresh() {
        if (!root.bloc)
            return;
        d.refreshing = true;
        root.bloc.send("refreshRequested", {});
    }

    implicitHeight: shrinkWrap && root.view ? root.view.implicitHeight : 0

    QtObject {
        id: d

        property bool refreshing: false
    }

    Connections {
        target: root.bloc
        function onSettled() {
            d.refreshing = false;
        }
    }

    Loader {
        id: content
        anchors.fill: parent
        sourceComponent: {
            if (!root.bloc)
                return null;
            switch (root.bloc.stateCase) {
            case "initial":
                return root.placeholder ? root.placeholder : initialText;
            case "loading":
                return loading;
            default:
                return root.bloc.dataCount === 0 ? emptyText : pagedList;
            }
        }
    }

    Connections {
        target: content.item
        ignoreUnknownSignals: true
        function onDragEnded() {
            const flickable = content.item as Flickable;
            if (flickable.verticalOvershoot <= -root.style.refreshTrigger)
                root.refresh();
        }
    }

    BusyIndicator {
        objectName: "refreshIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.style.refreshDisplacement
        running: d.refreshing
        visible: running
    }

    // The Loader above builds these. Qt 6.4's Loader refuses bound components (pragma
    // ComponentBehavior: Bound), so they reach this file's ids through the context they are
    // made in, which the linter does not follow: the lines that do are marked.
    Component {
        id: initialText
        Label {
            objectName: "initialText"
            text: "Initial"
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Component {
        id: loading
        CenteredLoader {}
    }

    Component {
        id: emptyText
        EmptyScrollableLabel {
            text: Translations.translate(root.emptyKey) // qmllint disable unqualified
        }
    }

    Component {
        id: pagedList
        ListView {
            objectName: "pagedList"
            clip: true
            model: root.bloc.items // qmllint disable unqualified
            topMargin: root.style.listPadding // qmllint disable unqualified
            bottomMargin: root.style.listPadding // qmllint disable unqualified
            boundsBehavior: ScrollBehaviorModified.refreshablePhysics
            implicitHeight: contentHeight + topMargin + bottomMargin
            interactive: !root.shrinkWrap // qmllint disable unqualified

            delegate: PaginatedListRow {
                bloc: root.bloc // qmllint disable unqualified
                itemBuilder: root.itemBuilder // qmllint disable unqualified
                loaderHeight: root.style.loaderRowHeight // qmllint disable unqualified
            }
        }
    }
}
