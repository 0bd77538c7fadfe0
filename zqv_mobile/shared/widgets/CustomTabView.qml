import QtQuick.Layouts

// Every tab stacked; only the current one shows, and the others keep their state.
StackLayout {
    id: root
}
