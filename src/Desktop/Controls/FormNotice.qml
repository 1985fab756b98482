pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A form's notice line: why its last submission was refused, in the error colour unless a view sets another; it
// takes no room while there is none.
PlainText {
    id: line

    property Form form: null

    text: line.form !== null ? line.form.notice : ""
    visible: line.form !== null && line.form.hasNotice
    wrapMode: Text.Wrap
    font.pixelSize: Theme.blocks.messageFontSize
    color: Theme.diffRemovedBrush
}
