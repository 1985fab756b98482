pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// A rounded message box of the merge dialog's panes: a tinted ground ("blocked", "conflict" or "notice"), an icon
// at the top left and the card's lines beside it (the card's children).
Rectangle {
    id: card

    property string tone: "notice"
    property string icon: "warning"
    property color iconColor: Theme.warningTextBrush
    property real iconSize: Theme.mergeDialog.cardIconSize
    // The icon beside the middle of the lines rather than at their top.
    property bool iconCentred: false
    property real lineSpacing: Theme.mergeDialog.cardTextSpacing
    default property alias lines: column.data

    readonly property color tint: card.tone === "blocked" ? Theme.dangerTintBrush
                                                          : card.tone === "conflict" ? Theme.warningTintBrush
                                                                                     : Theme.noticeTintBrush

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 2 * Theme.dialogs.boxPaddingV
    radius: Theme.dialogs.boxRadius
    color: card.tint
    border.width: Theme.dialogs.boxBorderWidth
    border.color: card.tint

    RowLayout {
        id: row
        // A hidden card may have no width yet: its lines then wait for one rather than wrap into none.
        x: Theme.dialogs.boxPaddingH
        y: Theme.dialogs.boxPaddingV
        width: Math.max(card.width - 2 * Theme.dialogs.boxPaddingH, Theme.mergeDialog.cardMinWidth)
        visible: card.visible
        spacing: Theme.mergeDialog.cardSpacing

        LineIcon {
            objectName: "MergeCardIcon"
            Layout.preferredWidth: card.iconSize
            Layout.preferredHeight: card.iconSize
            Layout.alignment: card.iconCentred ? Qt.AlignVCenter : Qt.AlignTop
            kind: card.icon
            foreground: card.iconColor
        }
        ColumnLayout {
            id: column
            // Its lines wrap to the card's width: their unwrapped widths never widen the row.
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: card.lineSpacing
        }
    }
}
