import QtQuick
import QtQuick.Controls
import Zqv

// The form field: a white rounded box with a soft shadow that turns blue while focused
// and red while `errorText` is set; the decoration (hint, label, error message) is the
// form's. Reports every edit, the keyboard's submit and each loss of the focus.
Item {
    id: root

    /// "text", "email", "phone" or "visiblePassword".
    property string keyboardType: "text"
    property list<string> autofillHints
    property bool obscureText: false
    property string hint
    property string label
    /// The error message shown under the field (the decoration's).
    property string errorMessage
    /// The current error; it only colours the shadow.
    property var errorText: undefined
    property color textColor: AppTheme.textColor
    /// The box's fill and the hint's colour (the dark search bars set both).
    property color fillColor: AppTheme.inputFill
    property color hintColor: AppTheme.hintColor
    property alias text: input.text
    property bool selectAllOnTap: false
    property bool withShadow: true
    /// The border's colour while the field has the focus.
    property color focusedBorderColor: AppTheme.inputFocusedBorder
    property bool autofocus: false
    property alias validator: input.validator
    property int enterKeyType: Qt.EnterKeyDefault
    readonly property alias field: input
    /// What the selection menu offers: a hidden password can be pasted over and selected,
    /// never copied or cut. Known before the menu is made.
    readonly property list<string> menuActions: obscureText ? ["paste", "selectAll"] : ["copy", "cut", "paste", "selectAll"]
    readonly property bool focused: input.activeFocus
    /// The selection menu, made the first time it is asked for: a form shows many fields,
    /// and few of them ever open it.
    property TextFieldMenu menu: null
    readonly property color shadowColor: focused ? "#4394D5"
                                                 : (errorText === undefined || errorText === null ? "#28000000" : "red")

    signal edited(string text)
    signal submitted(string text)
    signal focusLost()

    implicitWidth: 280
    implicitHeight: box.height + (errorLine.visible ? errorLine.implicitHeight + 4 : 0)

    Shadows {
        id: box
        width: parent.width
        height: input.implicitHeight
        radius: AppTheme.inputRadius
        shadowColor: root.shadowColor
        shadowVisible: root.withShadow
        color: root.fillColor

        TextField {
            id: input
            anchors.fill: parent
            leftPadding: AppTheme.inputHorizontalPadding
            rightPadding: AppTheme.inputHorizontalPadding
            topPadding: AppTheme.inputVerticalPadding + (root.label !== "" ? 8 : 0)
            bottomPadding: AppTheme.inputVerticalPadding
            font: AppTheme.bodyMedium
            color: root.textColor
            placeholderText: root.hint
            placeholderTextColor: root.hintColor
            echoMode: root.obscureText ? TextInput.Password : TextInput.Normal
            passwordCharacter: "•"
            focus: root.autofocus
            EnterKey.type: root.enterKeyType
            inputMethodHints: (root.keyboardType === "email" ? Qt.ImhEmailCharactersOnly
                              : root.keyboardType === "phone" ? Qt.ImhDialableCharactersOnly
                              : root.keyboardType === "visiblePassword" ? Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                              : Qt.ImhNone)
                              | (root.obscureText ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : 0)
            cursorDelegate: ZqvCursor {
                color: AppTheme.primary
            }
            background: ZQVInputBorder {
                objectName: "inputBorder"
                sideWidth: input.activeFocus ? 2 : 1
                color: input.activeFocus ? root.focusedBorderColor
                                         : AppTheme.inputBorderColor(false, root.errorMessage !== "")
            }
            // Qt 6.4 describes Qt.callLater as a property, not as a method.
            onReleased: if (root.selectAllOnTap) Qt.callLater(selectAll) // qmllint disable type
            onTextEdited: root.edited(text)
            onAccepted: root.submitted(text)
            onActiveFocusChanged: if (!activeFocus) root.focusLost()

            Text {
                visible: root.label !== ""
                x: AppTheme.inputHorizontalPadding
                y: 3
                text: root.label
                textFormat: Text.PlainText
                font: AppTheme.bodySmall
                color: input.activeFocus ? AppTheme.primary : AppTheme.hintColor
            }

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: root.popupMenu()
            }
            TapHandler {
                onLongPressed: root.popupMenu()
            }
        }
    }

    Text {
        id: errorLine
        anchors { top: box.bottom; topMargin: 4; left: parent.left; leftMargin: AppTheme.inputHorizontalPadding }
        width: parent.width - AppTheme.inputHorizontalPadding
        visible: root.errorMessage !== ""
        text: Translations.translate(root.errorMessage)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodySmall
        color: AppTheme.inputErrorBorder
    }

    function popupMenu() {
        if (!menu) {
            menu = menuComponent.createObject(root, {field: input, actions: root.menuActions}) as TextFieldMenu
            menu.actions = Qt.binding(() => root.menuActions)
        }
        menu.popup()
    }

    Component {
        id: menuComponent

        TextFieldMenu {}
    }
}
