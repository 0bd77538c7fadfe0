import Zqv

// The close button of full-screen pages: pops the top page of the nearest router (the
// router of the page it is on, or the nearest one above it that can pop).
ZQVIconButton {
    elevated: true
    id: root

    readonly property StackRouter router: StackRouter.router

    iconName: "close"
    onClicked: if (root.router) root.router.popPage()
}
