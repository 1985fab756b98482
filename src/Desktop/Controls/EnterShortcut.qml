pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// Enter (or the keypad's Enter) anywhere in a dialog, ahead of the focused control: runs the command when it can.
// The dialog says when the shortcut is on.
Shortcut {
    id: shortcut

    property Command command: null

    sequences: ["Return", "Enter"]
    onActivated: {
        const command = shortcut.command;
        if (command !== null && command.canExecute())
            command.execute();
    }
}
