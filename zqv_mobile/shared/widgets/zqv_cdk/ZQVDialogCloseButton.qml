import Zqv

// The raised button that closes its dialog; "Close" unless labelled.
ZQVDialogActionButton {
    id: root

    property string label

    text: label === "" ? "Close" : label
    onClicked: if (root.dialog) root.dialog.close()
}
