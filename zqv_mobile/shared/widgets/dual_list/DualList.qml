import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// Two lists side by side with check boxes and two arrows. The component moves nothing: an
// arrow hands the ticked items of its side to `moveLeft` / `moveRight` and clears those
// ticks; the owner changes its lists and the component shows the new ones.
Item {
    id: root

    /// Draws a row's content. Its root item may declare `property var value` (the item),
    /// `property bool selected` and `property var changeSelection` (a function taking a
    /// bool that ticks or unticks the item); each is set when declared.
    property Component itemBuilder: defaultItem
    property var leftItems: []
    property var rightItems: []
    /// Headings above the two lists (usually a Text or Label).
    property Item leftHeader
    property Item rightHeader

    /// The ticked right items are to go left.
    signal moveLeft(var items)
    /// The ticked left items are to go right.
    signal moveRight(var items)

    readonly property alias leftSelection: leftModel
    readonly property alias rightSelection: rightModel
    readonly property bool wide: width >= 850
    readonly property int arrowSize: wide ? 22 : 16

    SelectedItemsModel { id: leftModel }
    SelectedItemsModel { id: rightModel }

    Component {
        id: defaultItem
        Label {
            property var value
            text: String(value)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
    }

    component Side: ColumnLayout {
        id: side
        property var items: []
        property Item header
        property SelectedItemsModel selection
        property Component itemBuilder

        spacing: 0

        Item {
            Layout.fillWidth: true
            implicitHeight: side.header ? side.header.implicitHeight : 0
            children: side.header ? [side.header] : []
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 10
            Layout.bottomMargin: 20
            border.width: 1
            border.color: "#28000000"
            color: "transparent"

            ListView {
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                topMargin: 10
                bottomMargin: 10
                boundsBehavior: ScrollBehaviorModified.scrollPhysics
                model: side.items
                ScrollBar.vertical: ScrollBar {}

                delegate: ItemDelegate {
                    id: row
                    required property var modelData
                    // The row reaches `side` here only, through the context it is made in:
                    // this file cannot declare its components Bound, as Qt 6.4's Loader
                    // (below, with the default item) refuses bound components.
                    readonly property SelectedItemsModel selection: side.selection // qmllint disable unqualified
                    readonly property Component itemBuilder: side.itemBuilder // qmllint disable unqualified
                    readonly property bool selected: row.selection.revision >= 0
                                                     && row.selection.contains(modelData)

                    width: ListView.view.width
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 0
                    bottomPadding: 0
                    onClicked: row.selection.toggle(modelData)

                    contentItem: RowLayout {
                        spacing: 0
                        CheckBox {
                            objectName: "dualListCheck"
                            checked: row.selected
                            onToggled: row.selection.setSelected(row.modelData, checked)
                        }
                        Loader {
                            Layout.fillWidth: true
                            sourceComponent: row.itemBuilder
                            onLoaded: {
                                if ("value" in item)
                                    item.value = Qt.binding(() => row.modelData);
                                if ("selected" in item)
                                    item.selected = Qt.binding(() => row.selected);
                                if ("changeSelection" in item)
                                    item.changeSelection = function(selected) {
                                        row.selection.setSelected(row.modelData, selected);
                                    };
                            }
                        }
                    }
                }
            }
        }
    }

    component Arrow: Button {
        id: arrow
        property SelectedItemsModel selection
        property bool pointsLeft
        property int size

        signal move(var items)

        enabled: selection.count > 0
        padding: 0
        implicitWidth: arrow.size * 2
        implicitHeight: arrow.size * 2
        contentItem: Item {
            ZqvIcon {
                anchors.centerIn: parent
                width: arrow.size
                height: arrow.size
                name: arrow.pointsLeft ? "arrow_back_sharp" : "arrow_forward_sharp"
                color: AppTheme.textOnSecondary
                opacity: arrow.enabled ? 1 : 0.38
            }
        }
        // A raised button in the secondary colour.
        background: Rectangle {
            radius: arrow.size
            color: arrow.enabled ? (arrow.down ? Qt.darker(AppTheme.secondary, 1.15) : AppTheme.secondary)
                                 : "#1F000000"
            Rectangle {
                z: -1
                anchors.fill: parent
                anchors.topMargin: 2
                anchors.bottomMargin: -2
                radius: parent.radius
                color: "#26000000"
                visible: arrow.enabled
            }
        }
        ZqvFocusRing { controlRadius: arrow.size }
        // The ticks are cleared as the items are handed over, so a second press cannot hand
        // the same items over again while the owner is still moving them.
        onClicked: arrow.move(selection.take())
    }

    Arrow {
        id: leftArrow
        objectName: "dualListLeftArrow"
        selection: rightModel
        pointsLeft: true
        size: root.arrowSize
        onMove: items => root.moveLeft(items)
    }
    Arrow {
        id: rightArrow
        objectName: "dualListRightArrow"
        selection: leftModel
        pointsLeft: false
        size: root.arrowSize
        onMove: items => root.moveRight(items)
    }

    RowLayout {
        anchors.fill: parent
        // Narrow: below the arrows, which would otherwise cover the headings.
        anchors.topMargin: root.wide ? 0 : narrowArrows.height + 10
        spacing: root.wide ? 20 : 10

        Side {
            objectName: "dualListLeft"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            items: root.leftItems
            header: root.leftHeader
            selection: leftModel
            itemBuilder: root.itemBuilder
        }
        // Between the lists on wide layouts.
        ColumnLayout {
            visible: root.wide
            Layout.alignment: Qt.AlignVCenter
            spacing: 20
            children: root.wide ? [leftArrow, rightArrow] : []
        }
        Side {
            objectName: "dualListRight"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            items: root.rightItems
            header: root.rightHeader
            selection: rightModel
            itemBuilder: root.itemBuilder
        }
    }

    // Above the lists, centred, on narrow layouts.
    Row {
        id: narrowArrows
        visible: !root.wide
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 15
        z: 1
        children: root.wide ? [] : [leftArrow, rightArrow]
    }
}
