pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// One offered branch in a selector of the merge dialog: its icon (a cloud for a remote branch where remote
// branches are offered), its name cut with an ellipsis, and the "current" pill on the current branch.
RowLayout {
    id: item

    property string name: ""
    property bool isRemote: false
    property bool isCurrent: false
    // The selector offers remote branches: they show the cloud.
    property bool showsRemote: true
    property bool showsPill: true

    spacing: Theme.mergeDialog.itemSpacing

    LineIcon {
        Layout.preferredWidth: Theme.mergeDialog.itemIconSize
        Layout.preferredHeight: Theme.mergeDialog.itemIconSize
        Layout.alignment: Qt.AlignVCenter
        kind: item.showsRemote && item.isRemote ? "cloud" : "branch"
        foreground: item.showsRemote && item.isRemote ? Theme.mutedBrush : Theme.textBrush
    }
    TitleText {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        text: item.name
        font.pixelSize: Theme.mergeDialog.bodyFontSize
    }
    CurrentPill {
        Layout.alignment: Qt.AlignVCenter
        visible: item.showsPill && item.isCurrent
    }
}
