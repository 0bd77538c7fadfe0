pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T

// The tap feedback of the kit: a splash that spreads from the press point (or, for a
// rounded shape, a wash of the same radius) over whatever the area covers. A `focusable`
// one is also reached by Tab: it then shows the focus ring, and Space or Enter taps it.
// As the background of a control it shows the ring while the keyboard has reached that
// control.
MouseArea {
    id: root

    property color inkColor: "#1F000000"
    property real radius: 0
    property bool focusable: false
    property alias focusRingColor: ring.ringColor
    /// The control this ink is the background of; null for an area of its own.
    readonly property T.Control control: {
        const owner = root.parent as T.Control;
        return owner && owner.background === root ? owner : null;
    }

    clip: radius === 0
    hoverEnabled: false
    activeFocusOnTab: focusable && enabled
    Keys.onSpacePressed: root.clicked(null)
    Keys.onReturnPressed: root.clicked(null)
    Keys.onEnterPressed: root.clicked(null)

    /// The wash of a rounded ink or the splash of a square one, made at the first press: a
    /// list of taps makes one per row, and most rows are never pressed.
    property Item feedback: null

    onPressed: function(mouse) {
        if (!root.feedback)
            root.feedback = (root.radius > 0 ? washComponent : waveComponent).createObject(root)
        if (root.radius === 0)
            (root.feedback as InkWave)?.spread(mouse.x, mouse.y)
    }

    // Below the ring and whatever the ink holds, as if it came first.
    Component {
        id: washComponent
        Rectangle {
            z: -1
            anchors.fill: parent
            radius: root.radius
            color: root.inkColor
            opacity: 0
            visible: root.radius > 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
            // Bound once made, so that the first press fades it in as every later one.
            Component.onCompleted: opacity = Qt.binding(() => root.radius > 0 && root.pressed ? 1 : 0)
        }
    }

    Component {
        id: waveComponent
        InkWave {
            visible: root.radius === 0
            color: root.inkColor
            reach: 2 * Math.sqrt(root.width * root.width + root.height * root.height)
        }
    }

    // A circle growing from the press point to `reach` across while it fades.
    component InkWave: Rectangle {
        id: wave

        property real reach: 0

        function spread(x: real, y: real) {
            growth.stop()
            wave.width = 0
            wave.x = Qt.binding(() => x - wave.width / 2)
            wave.y = Qt.binding(() => y - wave.width / 2)
            growth.start()
        }

        z: -1
        width: 0
        height: width
        radius: width / 2
        opacity: 0

        ParallelAnimation {
            id: growth
            NumberAnimation { target: wave; property: "width"; from: 0; to: wave.reach; duration: 350 }
            NumberAnimation { target: wave; property: "opacity"; from: 1; to: 0; duration: 450 }
        }
    }

    // On the area's edge, since a tile's area clips what lies outside it; around a
    // control's rounded background outside it, as around every control.
    ZqvFocusRing {
        id: ring
        shown: root.activeFocus || (root.control !== null && root.control.visualFocus)
        controlRadius: root.radius
        outset: root.control !== null && !root.clip ? 3 : 0
    }
}
