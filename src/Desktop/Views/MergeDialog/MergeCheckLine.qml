pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The conflict check of a preview: a check mark and a bold green line when the check is known, a muted line that
// wraps while it is not.
RowLayout {
    id: line

    property bool known: false
    property string text: ""

    Layout.fillWidth: true
    Layout.topMargin: Theme.mergeDialog.hintMarginTop
    spacing: Theme.mergeDialog.hintSpacing

    LineIcon {
        Layout.preferredWidth: Theme.mergeDialog.checkIconSize
        Layout.preferredHeight: Theme.mergeDialog.checkIconSize
        Layout.alignment: Qt.AlignVCenter
        visible: line.known
        kind: "check"
        foreground: Theme.diffAddedBrush
    }
    PlainText {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        text: line.text
        wrapMode: line.known ? Text.NoWrap : Text.Wrap
        font.pixelSize: line.known ? Theme.mergeDialog.bodyFontSize : Theme.mergeDialog.noteFontSize
        font.weight: line.known ? Theme.controls.semibold : Font.Normal
        color: line.known ? Theme.diffAddedBrush : Theme.mutedBrush
    }
}
