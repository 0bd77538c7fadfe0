pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Zqv

// The patient profile that activates a DNA test kit: the kit's code, phone, sex, birthday
// and postal address. Complaints and refusals come as a "Warning" dialog; a successful
// activation leaves a "Success" dialog over the page below and closes the form.
AuthFormPage {
    id: view

    property BlocBase bloc: null
    property RoutePage routePage: null

    readonly property var form: bloc ? bloc.state : null
    readonly property bool submitting: !!form && form.status === "submissionInProgress"
    readonly property real halfWidth: (halves.width - halves.spacing) / 2

    /// A warning dialog is open: the next one waits for its message to be cleared.
    property bool warningOpen: false
    /// The success was handled; the page is on its way out.
    property bool finished: false

    function send(caseName, args) {
        if (view.bloc)
            view.bloc.send(caseName, args || {});
    }

    function present(value) {
        return value !== undefined && value !== null;
    }

    function react(state) {
        if (!state)
            return;
        sexBox.sync(state.sex);
        if (!view.finished && state.status === "submissionSuccess") {
            view.finished = true;
            LastingDialogs.open(view, "KitActivatedDialog");
            if (view.routePage && view.routePage.router)
                view.routePage.router.popPage();
            return;
        }
        const message = present(state.errorMessage) ? state.errorMessage : state.resultMessage;
        if (present(message) && !view.warningOpen) {
            view.warningOpen = true;
            const dialog = warningDialog.createObject(view, {
                message: message
            });
            dialog.closed.connect(() => {
                view.warningOpen = false;
                view.send("resetMessage");
                dialog.destroy();
            });
            dialog.open();
        }
    }

    /// "MM/dd/yyyy" of year, month (1 to 12) and day.
    function formatDate(year, month, day) {
        const two = n => (n < 10 ? "0" : "") + n;
        return two(month) + "/" + two(day) + "/" + ("000" + year).slice(-4);
    }

    function openDatePicker() {
        const now = new Date();
        const parts = /^(\d{2})\/(\d{2})\/(\d{4})$/.exec(birthDateField.text);
        const dialog = datePicker.createObject(view, {
            lastYear: now.getFullYear(),
            lastMonth: now.getMonth() + 1,
            lastDay: now.getDate(),
            initialYear: parts ? Number(parts[3]) : now.getFullYear(),
            initialMonth: parts ? Number(parts[1]) : now.getMonth() + 1,
            initialDay: parts ? Number(parts[2]) : now.getDate()
        });
        dialog.picked.connect((year, month, day) => view.send("birthDateChanged", {
                birthDate: view.formatDate(year, month, day)
            }));
        dialog.closed.connect(() => dialog.destroy());
        dialog.open();
    }

    onBlocChanged: sexBox.sync(view.form ? view.form.sex : null)

    Connections {
        target: view.bloc
        function onStateChanged() {
            view.react(view.bloc.state);
        }
    }

    // A field with a text of its own: it starts from the form, sends the user's edits, and
    // takes a value from the form only when that input changed and differs from the text
    // (the record's values after the prefill). Text set here is never sent back.
    component SyncedField: ZQVTextField {
        id: synced

        property BlocBase bloc: null
        property string inputName
        property string eventName
        property var shownInput: null

        function start() {
            const input = synced.bloc ? synced.bloc.state[synced.inputName] : null;
            synced.shownInput = input;
            synced.text = input ? input.value : "";
        }
        function take(input) {
            const previous = synced.shownInput;
            synced.shownInput = input;
            if (!input)
                return;
            const changed = !previous || previous.value !== input.value || previous.pure !== input.pure;
            if (changed && input.value !== synced.text)
                synced.text = input.value;
        }

        enterKeyType: Qt.EnterKeyNext
        onEdited: text => {
            if (synced.bloc && synced.eventName !== "") {
                const args = {};
                args[synced.inputName] = text;
                synced.bloc.send(synced.eventName, args);
            }
        }
        onBlocChanged: start()
        Component.onCompleted: start()

        Connections {
            target: synced.bloc
            function onStateChanged() {
                synced.take(synced.bloc.state[synced.inputName]);
            }
        }
    }

    Text {
        objectName: "profileTitle"
        width: parent.width
        text: "Create user profile"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: AppTheme.headlineSmall
        color: AppTheme.textColor
    }

    SingleStateBuilder {
        width: parent.width
        height: greetingMetrics.height + 4
        blocType: "AuthBloc"
        caseName: "authenticated"
        builder: Component {
            Text {
                required property var blocState
                objectName: "greeting"
                text: "Welcome " + blocState.user.firstName + " " + blocState.user.lastName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                font: AppTheme.bodyMedium
                color: AppTheme.textColor
            }
        }
        TextMetrics {
            id: greetingMetrics
            font: AppTheme.bodyMedium
            text: "Welcome"
        }
    }

    // The code keeps what the user typed; the formatter shapes each edit, and the field is
    // never filled from the form.
    ZQVTextField {
        id: codeField

        property var lastValue: ({
                text: "",
                selectionBase: 0,
                selectionExtent: 0
            })

        objectName: "activationCodeField"
        width: parent.width
        hint: "CRVN-0000-0000-0000"
        enterKeyType: Qt.EnterKeyNext
        onEdited: {
            const input = codeField.field;
            const next = ActivationCodeFormatting.formatEditUpdate(codeField.lastValue, {
                text: input.text,
                selectionBase: input.cursorPosition === input.selectionStart ? input.selectionEnd : input.selectionStart,
                selectionExtent: input.cursorPosition
            });
            codeField.lastValue = next;
            if (next.text !== input.text)
                input.text = next.text;
            if (next.selectionBase >= 0 && next.selectionBase !== next.selectionExtent)
                input.select(next.selectionBase, next.selectionExtent);
            else if (next.selectionExtent >= 0)
                input.cursorPosition = next.selectionExtent;
            view.send("actiivationCodeChanged", {
                actiivationCode: next.text
            });
        }
        onSubmitted: phoneField.field.forceActiveFocus()

        Connections {
            target: codeField.field
            // Cursor moves between edits belong to the value the next edit starts from.
            function onCursorPositionChanged() {
                const input = codeField.field;
                if (input.text === codeField.lastValue.text)
                    codeField.lastValue = {
                        text: input.text,
                        selectionBase: input.cursorPosition === input.selectionStart ? input.selectionEnd : input.selectionStart,
                        selectionExtent: input.cursorPosition
                    };
            }
        }
    }

    SyncedField {
        id: phoneField
        objectName: "phoneField"
        width: parent.width
        bloc: view.bloc
        inputName: "phone"
        eventName: "phoneChanged"
        hint: "Phone number"
        keyboardType: "phone"
        autofillHints: ["telephoneNumber"]
        onSubmitted: address1Field.field.forceActiveFocus()
    }

    Row {
        id: halves
        width: parent.width
        spacing: 12

        ComboBox {
            id: sexBox

            function sync(input) {
                const value = input && view.present(input.value) ? input.value : "";
                const index = ["Male", "Female"].indexOf(value);
                if (sexBox.currentIndex !== index)
                    sexBox.currentIndex = index;
            }

            objectName: "sexBox"
            width: view.halfWidth
            height: birthDateField.height
            topInset: 0
            bottomInset: 0
            leftPadding: AppTheme.inputHorizontalPadding
            font: AppTheme.bodyMedium
            model: ["Male", "Female"]
            currentIndex: -1
            background: ZQVInputBorder {
                fillColor: AppTheme.inputFill
                color: sexBox.activeFocus ? AppTheme.inputFocusedBorder : AppTheme.inputBorder
            }
            onActivated: index => view.send("sexChanged", {
                    sex: sexBox.textAt(index)
                })
            Component.onCompleted: sync(view.form ? view.form.sex : null)
        }

        // The date comes from the picker only; the field itself takes no input.
        Item {
            width: view.halfWidth
            height: birthDateField.height

            SyncedField {
                id: birthDateField
                objectName: "birthDateField"
                width: parent.width
                enabled: false
                bloc: view.bloc
                inputName: "birthDate"
                hint: "Birth Date"
            }
            MouseArea {
                objectName: "birthDateArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: view.openDatePicker()
                // Reached by Tab as the other fields are; Space or Enter opens the picker.
                activeFocusOnTab: true
                Keys.onSpacePressed: view.openDatePicker()
                Keys.onReturnPressed: view.openDatePicker()
                Keys.onEnterPressed: view.openDatePicker()
                ZqvFocusRing {}
            }
        }
    }

    SyncedField {
        id: address1Field
        objectName: "address1Field"
        width: parent.width
        bloc: view.bloc
        inputName: "address1"
        eventName: "address1Changed"
        hint: "Address"
        autofillHints: ["fullStreetAddress"]
        onSubmitted: address2Field.field.forceActiveFocus()
    }

    SyncedField {
        id: address2Field
        objectName: "address2Field"
        width: parent.width
        bloc: view.bloc
        inputName: "address2"
        eventName: "address2Changed"
        hint: "Address2 (optional)"
        autofillHints: ["fullStreetAddress"]
        onSubmitted: cityField.field.forceActiveFocus()
    }

    SyncedField {
        id: cityField
        objectName: "cityField"
        width: parent.width
        bloc: view.bloc
        inputName: "city"
        eventName: "cityChanged"
        hint: "City"
        autofillHints: ["addressCity"]
        onSubmitted: stateField.field.forceActiveFocus()
    }

    Row {
        width: parent.width
        spacing: halves.spacing

        SyncedField {
            id: stateField
            objectName: "stateField"
            width: view.halfWidth
            bloc: view.bloc
            inputName: "state"
            eventName: "stateChanged"
            hint: "State"
            autofillHints: ["streetAddressLevel1"]
            onSubmitted: zipCodeField.field.forceActiveFocus()
        }
        SyncedField {
            id: zipCodeField
            objectName: "zipCodeField"
            width: view.halfWidth
            bloc: view.bloc
            inputName: "zipCode"
            eventName: "zipCodeChanged"
            hint: "Zipcode"
            autofillHints: ["postalCode"]
            field.inputMethodHints: Qt.ImhPreferNumbers
        }
    }

    AuthSubmitButton {
        objectName: "saveButton"
        width: parent.width
        label: "Save"
        loading: view.submitting
        onClicked: {
            OnScreenKeyboard.hide();
            view.send("submit");
        }
    }

    AuthTextButton {
        objectName: "goBackButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Go Back"
        onClicked: if (view.routePage && view.routePage.router)
            view.routePage.router.popPage()
    }

    Component {
        id: warningDialog
        FormMessageDialog {
            title: "Warning"
        }
    }
    Component {
        id: datePicker
        BirthDatePickerDialog {}
    }
}
