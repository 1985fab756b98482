pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// A message across its layout's width, wrapped, that takes no room while it has no text (a failure, a warning, a
// hint); a view sets its text, size and colour.
PlainText {
    Layout.fillWidth: true
    visible: text.length > 0
    wrapMode: Text.Wrap
}
