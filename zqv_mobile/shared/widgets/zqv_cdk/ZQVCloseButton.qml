import Zqv

// The close button of full-screen pages: pops the top page of `router` (anything with
// pop()) and says so through `popRequested`.
ZQVIconElevatedButton {
    id: root

    property var router: null

    signal popRequested()

    iconName: "close"
    onClicked: {
        if (root.router && typeof root.router.pop === "function")
            root.router.pop()
        root.popRequested()
    }
}
