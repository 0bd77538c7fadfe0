import Zqv

// The catalogue's search box, bound to the screen's SearchBloc.
ZQVSearchField {
    objectName: "diseaseSearch"
}
