import QtQuick
import Zqv

// Draws `builder` while the holder's state is the case `caseName`, else `orElse` (a
// CenteredLoader when none). A change between two states of that case redraws (the built
// item's `blocState` is updated) unless `buildWhen(previous, current)` returns false.
// `orElse` may depend on the state (an error view for one case, the loader for another): a
// change of it while a state outside the case shows draws the new one, whether the binding
// or the state handler runs first.
//
// `builder`'s root declares `required property var blocState`.
Item {
    id: root

    property string blocType: "BlocBase"
    property BlocBase bloc: BlocProvider.of(blocType)
    property string caseName
    property Component builder
    property var buildWhen: null
    property Component orElse: null

    readonly property Item item: d.item
    readonly property var shownState: d.shown

    function isCase(state) {
        return state !== undefined && state !== null && state["case"] === root.caseName;
    }

    function update(force) {
        const current = root.bloc ? root.bloc.state : undefined;
        const previous = d.previous;
        d.previous = current;
        let redraw = force || !isCase(previous) || !isCase(current);
        if (!redraw && root.buildWhen) {
            const answer = root.buildWhen(previous, current);
            redraw = answer === undefined || answer === null || Boolean(answer);
        } else if (!redraw) {
            redraw = true;
        }
        if (!redraw)
            return;
        if (isCase(current)) {
            d.shown = current;
            if (d.item && d.matching) {
                d.item.blocState = current;
                return;
            }
            d.show(root.builder, {
                "blocState": current
            });
            d.matching = true;
        } else {
            d.shown = undefined;
            const other = root.orElse ? root.orElse : centeredLoader;
            if (force || d.matching || d.component !== other)
                d.show(other, {});
            d.matching = false;
        }
    }

    onBlocChanged: update(true)
    onOrElseChanged: if (d.component && !d.matching) update(false)
    Component.onCompleted: update(true)

    QtObject {
        id: d

        property var previous
        property var shown
        property Item item: null
        /// The component `item` was made from.
        property Component component: null
        property bool matching: false

        function show(component, properties) {
            if (d.item) {
                // destroy() takes effect later; take the old one out of the scene now.
                d.item.visible = false;
                d.item.parent = null;
                d.item.destroy();
            }
            d.component = component;
            d.item = component ? component.createObject(root, properties) : null;
            if (d.item) {
                d.item.width = Qt.binding(() => root.width);
                d.item.height = Qt.binding(() => root.height);
            }
        }
    }

    Connections {
        target: root.bloc
        function onStateChanged() {
            root.update(false);
        }
    }

    Component {
        id: centeredLoader
        CenteredLoader {}
    }
}
