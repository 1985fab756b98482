pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// A line of a merge dialog card or preview: plain text that wraps; "strong" lines are semibold in the text colour,
// the others muted.
PlainText {
    id: line

    property bool strong: false

    Layout.fillWidth: true
    wrapMode: Text.Wrap
    font.pixelSize: line.strong ? Theme.mergeDialog.bodyFontSize : Theme.mergeDialog.noteFontSize
    font.weight: line.strong ? Theme.controls.semibold : Font.Normal
    color: line.strong ? Theme.textBrush : Theme.mutedBrush
}
