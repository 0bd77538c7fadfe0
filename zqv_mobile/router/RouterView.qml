import QtQuick
import Zqv
import QtQuick.Controls

// Shows one router's stack. Pages are matched to the router's by their key, so a page that
// stays in the stack keeps its item (and its state); the step between two stacks is done
// as a push, pop or replace with the transition of the page kind that moves.
Item {
    id: view

    property StackRouter router: null
    readonly property alias depth: stack.depth
    readonly property bool appleStyle: Qt.platform.os === "ios" || Qt.platform.os === "osx"

    function kindTransition(kind) {
        if (kind === "noTransition")
            return "none";
        if (kind === "adaptive" && appleStyle)
            return "cupertino";
        return "material";
    }

    function useTransitions(kind) {
        const style = kindTransition(kind);
        if (style === "cupertino") {
            stack.pushEnter = cupertinoPushEnter;
            stack.pushExit = cupertinoPushExit;
            stack.popEnter = cupertinoPopEnter;
            stack.popExit = cupertinoPopExit;
            stack.replaceEnter = cupertinoPushEnter;
            stack.replaceExit = cupertinoPushExit;
        } else {
            stack.pushEnter = materialEnter;
            stack.pushExit = materialStay;
            stack.popEnter = materialStay;
            stack.popExit = materialExit;
            stack.replaceEnter = materialEnter;
            stack.replaceExit = materialExit;
        }
        return style === "none" ? StackView.Immediate : StackView.Transition;
    }

    function shownKey(index) {
        const item = stack.get(index, StackView.DontLoad);
        return item && item.page ? item.page.key : -1;
    }

    function sync() {
        const pages = router ? router.pages : [];
        const depth = stack.depth;
        let same = 0;
        while (same < depth && same < pages.length && shownKey(same) === pages[same].key)
            ++same;
        if (same === depth && same === pages.length)
            return;
        if (same === depth && pages.length === depth + 1) {
            const page = pages[depth];
            stack.push(hostComponent, {page: page}, useTransitions(page.kind));
        } else if (same === pages.length && depth === same + 1 && same > 0) {
            const top = stack.get(depth - 1, StackView.DontLoad);
            stack.pop(useTransitions(top && top.page ? top.page.kind : "material"));
        } else if (same === depth - 1 && pages.length === depth) {
            const page = pages[depth - 1];
            stack.replace(hostComponent, {page: page}, useTransitions(page.kind));
        } else {
            // Any other change: keep what is the same, then rebuild the rest at once, with
            // only the new top moving in.
            if (same === 0)
                stack.clear(StackView.Immediate);
            else if (depth > same)
                stack.pop(stack.get(same - 1, StackView.DontLoad), StackView.Immediate);
            for (let i = same; i < pages.length; ++i) {
                const last = i === pages.length - 1;
                const operation = last && stack.depth > 0 ? useTransitions(pages[i].kind)
                                                          : StackView.Immediate;
                stack.push(hostComponent, {page: pages[i]}, operation);
            }
        }
    }

    onRouterChanged: sync()
    Component.onCompleted: sync()

    Connections {
        target: view.router
        function onStackChanged() { view.sync(); }
    }

    StackView {
        id: stack
        objectName: "routerStack"
        anchors.fill: parent
    }

    Component {
        id: hostComponent
        RouteHost {}
    }

    // Material: the new page fades in rising from a quarter below; the page beneath stays.
    Transition {
        id: materialEnter
        ParallelAnimation {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.OutCubic }
            NumberAnimation { property: "y"; from: stack.height / 4; to: 0; duration: 300; easing.type: Easing.OutCubic }
        }
    }
    Transition {
        id: materialExit
        ParallelAnimation {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 250; easing.type: Easing.InCubic }
            NumberAnimation { property: "y"; from: 0; to: stack.height / 4; duration: 250; easing.type: Easing.InCubic }
        }
    }
    Transition {
        id: materialStay
        PauseAnimation { duration: 300 }
    }
    // Cupertino: the new page slides in from the right over the old one, which moves a
    // third of the way left.
    Transition {
        id: cupertinoPushEnter
        NumberAnimation { property: "x"; from: stack.width; to: 0; duration: 350; easing.type: Easing.OutCubic }
    }
    Transition {
        id: cupertinoPushExit
        NumberAnimation { property: "x"; from: 0; to: -stack.width / 3; duration: 350; easing.type: Easing.OutCubic }
    }
    Transition {
        id: cupertinoPopEnter
        NumberAnimation { property: "x"; from: -stack.width / 3; to: 0; duration: 350; easing.type: Easing.OutCubic }
    }
    Transition {
        id: cupertinoPopExit
        NumberAnimation { property: "x"; from: 0; to: stack.width; duration: 350; easing.type: Easing.OutCubic }
    }
}
