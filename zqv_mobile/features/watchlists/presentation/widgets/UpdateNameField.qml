import QtQuick
import QtQuick.Layouts
import Zqv

// The name of an edited watchlist: shown as a title with an edit button; in its edit mode a
// field with a check button (save, as Enter in the field) and a close button (back to the
// saved name).
Item {
    id: root

    property BlocBase bloc: null
    property bool editing: false
    readonly property var form: bloc ? bloc.state : ({})

    signal submitRequested()

    function confirm() {
        root.submitRequested();
        root.editing = false;
    }

    implicitHeight: editing ? editRow.implicitHeight + 10 : showRow.implicitHeight + 13 + 15

    RowLayout {
        id: showRow
        visible: !root.editing
        y: 13
        width: parent.width
        spacing: 5
        Text {
            objectName: "watchlistNameText"
            Layout.fillWidth: true
            text: field.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.titleLarge
            color: AppTheme.textColor
        }
        SquareIconButton {
            objectName: "editNameButton"
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 7
            iconName: "edit"
            onClicked: root.editing = true
        }
    }

    RowLayout {
        id: editRow
        visible: root.editing
        y: 10
        width: parent.width
        spacing: 5
        WatchlistNameField {
            id: field
            objectName: "watchlistNameField"
            Layout.fillWidth: true
            Layout.preferredHeight: 35
            bloc: root.bloc
            autofocus: true
            onSubmitted: root.confirm()
        }
        SquareIconButton {
            objectName: "confirmNameButton"
            iconName: "check"
            iconSize: 25
            onClicked: root.confirm()
        }
        SquareIconButton {
            objectName: "restoreNameButton"
            iconName: "close"
            iconSize: 25
            onClicked: {
                if (root.bloc)
                    root.bloc.send("nameChanged", { name: root.form.oldName });
                root.editing = false;
            }
        }
    }

    onEditingChanged: if (editing) field.field.forceActiveFocus()
}
