pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// A small upper-case caption of the merge dialog's panes ("MERGE FROM", "INTO", "REBASE", "ONTO" ...).
TitleText {
    id: caption

    property real bottomMargin: Theme.mergeDialog.captionMarginBottom

    Layout.fillWidth: true
    Layout.leftMargin: Theme.mergeDialog.captionMarginLeft
    Layout.bottomMargin: caption.bottomMargin
    font.pixelSize: Theme.mergeDialog.captionFontSize
    color: Theme.mutedBrush
}
