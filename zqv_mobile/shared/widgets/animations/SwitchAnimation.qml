import QtQuick

// Replacing `component` is a fade through (100 ms): the old content fades out over the
// first 35 ms, then the new one fades in while growing from 92 % to its size. The first
// content appears at once.
Item {
    id: root

    property Component component: null
    readonly property Item item: shown ? shown.item as Item : null
    /// The old content while it fades out; null otherwise.
    readonly property Item leavingItem: leaving ? leaving.item as Item : null

    property Loader shown: null
    property Loader leaving: null

    implicitWidth: shown ? shown.implicitWidth : 0
    implicitHeight: shown ? shown.implicitHeight : 0

    function replace() {
        // A change while fading ends the fade at once.
        fade.stop()
        dropLeaving()
        const outgoing = shown && shown.item ? shown : null
        const incoming = shown === first ? second : first
        incoming.opacity = outgoing ? 0 : 1
        incoming.scale = outgoing ? 0.92 : 1
        incoming.sourceComponent = component
        leaving = outgoing
        shown = incoming
        if (outgoing)
            fade.restart()
    }

    function dropLeaving() {
        if (leaving)
            leaving.sourceComponent = null
        leaving = null
    }

    onComponentChanged: replace()
    Component.onCompleted: if (!shown) replace()

    Loader { id: first; anchors.fill: parent }
    Loader { id: second; anchors.fill: parent }

    SequentialAnimation {
        id: fade
        NumberAnimation { target: root.leaving; property: "opacity"; to: 0; duration: 35; easing.type: Easing.InCubic }
        ScriptAction { script: root.dropLeaving() }
        ParallelAnimation {
            NumberAnimation { target: root.shown; property: "opacity"; to: 1; duration: 65; easing.type: Easing.OutCubic }
            NumberAnimation { target: root.shown; property: "scale"; to: 1; duration: 65; easing.type: Easing.OutCubic }
        }
    }
}
