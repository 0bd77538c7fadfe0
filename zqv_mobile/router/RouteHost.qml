import QtQuick
import Zqv
import QtQuick.Controls

// One page of a RouterView: loads the page's component with its properties. A component
// that declares `routePage` gets the page, and with it its router (`routePage.router`) and
// the nested router it hosts (`routePage.childRouter`). Anything on the page finds the
// page's router as `StackRouter.router`.
Item {
    id: host

    property RoutePage page: null

    StackRouter.page: host.page
    // A page that names an `initialFocus` item gives it the keyboard focus each time it
    // comes to the top of its stack.
    StackView.onActivated: {
        const target = loader.item ? loader.item["initialFocus"] as Item : null;
        if (target)
            target.forceActiveFocus();
    }

    // Pages are opaque: what lies beneath is neither seen nor tapped.
    Rectangle {
        anchors.fill: parent
        color: host.palette.window
    }
    MouseArea {
        anchors.fill: parent
    }

    Loader {
        id: loader
        anchors.fill: parent
        onLoaded: {
            if (item && "routePage" in item)
                item.routePage = host.page;
        }
    }

    Label {
        anchors.centerIn: parent
        width: parent.width - 40
        visible: !!host.page && (host.page.error !== "" || loader.status === Loader.Error)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: Translations.translate("router.pageUnavailable")
    }

    Component.onCompleted: {
        if (!page || page.component === "")
            return;
        // A field named "id" cannot be a QML property: such a page reads it from its
        // route page's properties.
        const initial = Object.assign({}, page.properties);
        delete initial.id;
        loader.setSource(page.component, initial);
    }
}
