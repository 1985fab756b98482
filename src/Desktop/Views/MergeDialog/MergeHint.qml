pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The muted line under a branch selector of the merge dialog.
PlainText {
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.leftMargin: Theme.mergeDialog.captionMarginLeft
    Layout.topMargin: Theme.mergeDialog.hintMarginTop
    Layout.alignment: Qt.AlignTop
    wrapMode: Text.Wrap
    font.pixelSize: Theme.mergeDialog.smallFontSize
    color: Theme.mutedBrush
}
