import Zqv

// The one-line bar: the title in upper case, no actions, no bottom row, 60 high.
ZQVAppBar {
    upperCaseTitle: true
    toolbarHeight: 60
}
