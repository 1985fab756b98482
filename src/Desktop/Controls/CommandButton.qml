pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// A button bound to a view model's command: enabled exactly while the command can run (with the parameter, when one
// is given), running it when clicked, with a plain tool tip shown while the pointer rests on it (a press puts it
// away until the pointer comes back; made the first time the pointer rests there) and an accessible name (the label
// unless set). Without a command it is disabled. Enter, like Space, presses it while it has the focus. A press acts
// only on what the button showed when it began (see subject). Its look is the style's button for its style classes.
Button {
    id: button

    property Command command: null
    // What the command is run with (a row or a value, as the command takes it); none for commands without one.
    property var commandParameter: undefined
    // Shown as plain text, never as markup.
    property string toolTip: ""
    property string accessibleName: button.text

    // Whether the command can run now; handed its enabled state, so that a binding over it follows
    // canExecuteChanged also when a parameter is given.
    function canRun(enabledNow: bool): bool {
        if (button.commandParameter === undefined)
            return enabledNow;
        return button.command.canExecute(button.commandParameter);
    }

    // What the button acts on as it shows it (the shown file's path), for a button whose subject can change under
    // the pointer; none by default. A click acts only when the subject is still the one shown when its press began.
    // Once the subject changed after a press on the button, while the pointer stayed on it (the press moved the
    // selection on), the second press of a double click acts on nothing; a press after the double-click interval,
    // or one after the pointer left the button, acts on what the button shows then, and so does a key.
    property string subject: ""
    property string pressSubject: ""
    property bool pointerStayed: false
    property bool subjectMoved: false
    // The press in progress is the second of a double click, which acted (or refused) on its press already.
    property bool doublePress: false

    function act() {
        if (button.command !== null)
            button.command.execute(button.commandParameter);
    }

    enabled: button.command !== null && button.canRun(button.command.enabled)
    onSubjectChanged: {
        if (button.pointerStayed)
            button.subjectMoved = true;
    }
    onHoveredChanged: {
        if (!button.hovered) {
            button.pointerStayed = false;
            button.subjectMoved = false;
        }
    }
    onPressed: {
        button.doublePress = false;
        button.pointerStayed = true;
        button.pressSubject = button.subject;
    }
    // The second press of a double click: whatever click follows its release does not act again.
    onDoubleClicked: {
        button.doublePress = true;
        if (!button.subjectMoved && button.pressSubject === button.subject)
            button.act();
    }
    onClicked: {
        if (button.doublePress) {
            button.doublePress = false;
            return;
        }
        if (button.pressSubject !== button.subject)
            return;
        button.subjectMoved = false;
        button.act();
    }
    // Enter on a focused button presses it, as Space does: a dialog whose focus starts on "Cancel" cancels.
    Keys.onReturnPressed: (event) => button.pressedByKey(event)
    Keys.onEnterPressed: (event) => button.pressedByKey(event)
    function pressedByKey(event: KeyEvent) {
        if (event.modifiers !== Qt.NoModifier && event.modifiers !== Qt.KeypadModifier) {
            event.accepted = false;
            return;
        }
        button.doublePress = false;
        button.pressSubject = button.subject;
        button.clicked();
    }

    Accessible.name: button.accessibleName
    // The tool tip and the hover look need the pointer resting on the button, on every platform.
    hoverEnabled: true

    HoverToolTip {
        host: button
        name: button.objectName + "ToolTip"
        shown: button.hovered
        control: button
        text: button.toolTip
    }
}
