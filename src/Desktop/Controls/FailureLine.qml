pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// Why an action failed or was refused: a message line in the error colour, taking no room while there is none. A
// view sets its text and size.
MessageLine {
    color: Theme.diffRemovedBrush
}
