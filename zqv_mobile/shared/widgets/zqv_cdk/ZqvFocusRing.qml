import QtQuick
import QtQuick.Templates as T
import Zqv

// The ring that marks the control the keyboard has reached: 2 px wide and 3 px outside
// the control's shape, so that it shows on the page whatever the control's own colour.
// Put it inside the control; `shown` is the control's visualFocus (a plain item's
// activeFocus), so a tap never shows it. Unless told, it follows its parent: a control's
// visualFocus, a plain item's activeFocus (which a tap does not give).
Rectangle {
    id: ring

    property bool shown: {
        const control = ring.parent as T.Control;
        return control ? control.visualFocus : (ring.parent ? ring.parent.activeFocus : false);
    }
    /// The corner radius of the control it surrounds.
    property real controlRadius: 0
    property color ringColor: AppTheme.primaryContainer
    /// How far outside the control it lies; 0 draws it on the control's edge, where a
    /// clipping parent leaves no room outside.
    property real outset: 3

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -outset
    radius: controlRadius > 0 ? controlRadius + outset : 0
    color: "transparent"
    border.width: 2
    border.color: ringColor
    visible: shown
}
