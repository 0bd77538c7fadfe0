import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zqv

// The account page: the teaser and the button that deletes the account after a
// confirmation.
Page {
    id: view

    /// The page's DeleteAccountPageCubit.
    property DeleteAccountPageCubit cubit: BlocProvider.of("DeleteAccountPageCubit") as DeleteAccountPageCubit

    // The button's label, or the progress indicator while a deletion runs. A component of
    // its own, so that its ids do not make the button's deferred contentItem immediate.
    component DeletingAccountLabel: Item {
        id: content
        property bool busy: false

        implicitHeight: label.implicitHeight
        Text {
            id: label
            anchors.centerIn: parent
            visible: !content.busy
            text: "Delete Account"
            textFormat: Text.PlainText
            font: AppTheme.bodyLarge
            color: "#FFFFFF"
        }
        BusyIndicator {
            anchors.centerIn: parent
            visible: content.busy
            running: visible
            height: 32
            width: 32
        }
    }

    component DeletingAccountButton: Button {
        id: button
        objectName: "deleteAccountButton"
        property bool busy: false
        signal confirmed()

        implicitHeight: 52
        // Never disabled: while a deletion runs it shows a progress indicator instead.
        contentItem: DeletingAccountLabel { busy: button.busy }
        background: Rectangle {
            radius: AppTheme.elevatedButtonRadius
            color: button.down ? Qt.darker("#EF4444", 1.1) : "#EF4444"
        }
        onClicked: confirmation.open()

        AreYouSureDialog {
            id: confirmation
            objectName: "deleteAccountConfirmation"
            message: "Are you sure you want to delete your account? This operation cannot be undone."
            onConfirmed: dialog => {
                dialog.close();
                button.confirmed();
            }
        }
    }

    header: ZQVAppBar {
        title: "Delete Profile"
        toolbarHeight: 60
        hasDrawer: true
        onMenuRequested: drawer.open()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: padding.implicitHeight
        boundsBehavior: ScrollBehaviorModified.scrollPhysics

        ResponsivePadding {
            id: padding
            width: parent.width

            ColumnLayout {
                width: parent.width
                spacing: 0
                VSpace { space: 10 }
                DeleteAccountTeaser { Layout.fillWidth: true }
                VSpace { space: 40 }
                DeletingAccountButton {
                    Layout.fillWidth: true
                    busy: !!view.cubit && view.cubit.deleting
                    onConfirmed: if (view.cubit) view.cubit.deleteAccount()
                }
            }
        }
    }

    ZQVDrawer {
        id: drawer
        parent: view
    }
}
