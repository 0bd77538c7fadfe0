import QtQuick
import Zqv

// The name of a new watchlist: its label above the field. Enter in the field asks to submit.
Column {
    id: root

    property BlocBase bloc: null
    readonly property alias field: field

    signal submitRequested()

    spacing: 5

    Text {
        text: "Watchlist Name"
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: AppTheme.textColor
    }
    WatchlistNameField {
        id: field
        objectName: "watchlistNameField"
        width: root.width
        bloc: root.bloc
        onSubmitted: root.submitRequested()
    }
}
