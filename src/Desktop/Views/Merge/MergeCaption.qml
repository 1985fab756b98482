import QtQuick
import QtQuick.Layouts
import Orvo

// A small upper-case caption of the merge dialog's panes ("MERGE FROM", "INTO", "REBASE", "ONTO" ...).
Text {
    id: caption

    property real bottomMargin: Theme.mergeDialog.captionMarginBottom

    Layout.fillWidth: true
    Layout.leftMargin: Theme.mergeDialog.captionMarginLeft
    Layout.bottomMargin: caption.bottomMargin
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font.family: Theme.controls.fontFamily
    font.pixelSize: Theme.mergeDialog.captionFontSize
    font.weight: Theme.controls.semibold
    color: Theme.mutedBrush
}
