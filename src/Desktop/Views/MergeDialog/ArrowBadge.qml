pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The round accent badge with the arrow between the two branches of a merge or rebase dialog.
Rectangle {
    Layout.alignment: Qt.AlignHCenter
    implicitWidth: Theme.mergeDialog.badgeSize
    implicitHeight: Theme.mergeDialog.badgeSize
    radius: Theme.mergeDialog.badgeSize / 2
    color: Theme.accentStrongBrush

    LineIcon {
        anchors.centerIn: parent
        width: Theme.mergeDialog.badgeIconSize
        height: Theme.mergeDialog.badgeIconSize
        kind: "arrow"
        foreground: Theme.mergeDialog.onAccentBrush
    }
}
