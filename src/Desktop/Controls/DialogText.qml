import QtQuick
import QtQuick.Layouts
import Orvo

// A line of a branch or tag dialog: plain text across the dialog, wrapped, in the field size unless set.
Text {
    Layout.fillWidth: true
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.family: Theme.controls.fontFamily
    font.pixelSize: Theme.pickers.fieldFontSize
    color: Theme.textBrush
}
