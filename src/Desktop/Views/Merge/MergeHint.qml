import QtQuick
import QtQuick.Layouts
import Orvo

// The muted line under a branch selector of the merge dialog.
Text {
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.leftMargin: Theme.mergeDialog.captionMarginLeft
    Layout.topMargin: Theme.mergeDialog.hintMarginTop
    Layout.alignment: Qt.AlignTop
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.family: Theme.controls.fontFamily
    font.pixelSize: Theme.mergeDialog.smallFontSize
    color: Theme.mutedBrush
}
