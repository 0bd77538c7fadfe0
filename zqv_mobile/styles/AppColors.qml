pragma Singleton
import QtQuick

// Brand colours and the colour code of a drug's significance.
QtObject {
    readonly property color brand: "#0677D2"
    readonly property color darkBlue: "#274F8D"
    readonly property color lightGrey: "#F8F8F8"
    readonly property color link: "#0B89D1"
    readonly property color inactive: "#707070"
    readonly property color hairline: "#33707070"
    readonly property color grey: "#9E9E9E"
    readonly property color avatar: "#4394D5"

    readonly property var significanceFlags: ({
        "Use with caution": "#F9A825",
        "Use as directed": "#62C888",
        "Needs attention": "#D32F2F"
    })

    /// The flag colour of a significance text, or undefined when the text has none.
    function drugsSignificanceFlag(text: string): var {
        return significanceFlags.hasOwnProperty(text) ? Qt.color(significanceFlags[text]) : undefined
    }
}
