import QtQuick
import QtQuick.Layouts
import Zqv

// What the account page says before the button.
ColumnLayout {
    spacing: 0

    Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Do you want to delete your account?"
        font: AppTheme.titleMedium
        color: AppTheme.textColor
    }
    VSpace { space: 10 }
    Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "You will permamently lose all your watchlists, scan history and analyzed data."
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }
    VSpace { space: 40 }
    Image {
        objectName: "trashImage"
        Layout.alignment: Qt.AlignHCenter
        source: "qrc:/assets/images/trash.png"
        fillMode: Image.PreserveAspectFit
    }
}
