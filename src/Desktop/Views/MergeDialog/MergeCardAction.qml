pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// An action button of a merge dialog card: an icon before its label, over a command.
CommandButton {
    id: action

    property string iconKind: "file"

    font.family: Theme.controls.fontFamily
    font.pixelSize: Theme.mergeDialog.bodyFontSize
    leftPadding: Theme.mergeDialog.actionPaddingH
    rightPadding: Theme.mergeDialog.actionPaddingH
    topPadding: Theme.mergeDialog.actionPaddingV
    bottomPadding: Theme.mergeDialog.actionPaddingV
    contentItem: LineIconLabel {
        spacing: Theme.mergeDialog.actionSpacing
        iconKind: action.iconKind
        iconSize: Theme.mergeDialog.actionIconSize
        label: action.text
        font: action.font
    }
}
