pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// A line of a branch or tag dialog: plain text across the dialog, wrapped, in the field size unless set.
PlainText {
    Layout.fillWidth: true
    wrapMode: Text.Wrap
    font.pixelSize: Theme.pickers.fieldFontSize
}
