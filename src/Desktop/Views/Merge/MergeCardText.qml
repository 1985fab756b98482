import QtQuick
import QtQuick.Layouts
import Orvo

// A line of a merge dialog card or preview: plain text that wraps; "strong" lines are semibold in the text colour,
// the others muted.
Text {
    property bool strong: false

    Layout.fillWidth: true
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.family: Theme.controls.fontFamily
    font.pixelSize: strong ? Theme.mergeDialog.bodyFontSize : Theme.mergeDialog.noteFontSize
    font.weight: strong ? Theme.controls.semibold : Font.Normal
    color: strong ? Theme.textBrush : Theme.mutedBrush
}
