pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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
    contentItem: RowLayout {
        spacing: Theme.mergeDialog.actionSpacing

        LineIcon {
            Layout.preferredWidth: Theme.mergeDialog.actionIconSize
            Layout.preferredHeight: Theme.mergeDialog.actionIconSize
            Layout.alignment: Qt.AlignVCenter
            kind: action.iconKind
            foreground: Theme.textBrush
        }
        PlainText {
            Layout.alignment: Qt.AlignVCenter
            text: action.text
            font: action.font
        }
    }
}
