pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// One reference badge of a commit row: an outlined pill with the reference's icon and name. The checked-out branch
// is tinted with semibold text, a remote branch or a tag has a divider outline and muted text (a tag keeps its
// accent icon), and a detached HEAD is filled with the strong accent.
Rectangle {
    id: badge

    // The reference.
    property refBadgeRow ref
    readonly property bool isHead: badge.ref.isHead
    readonly property bool isCurrent: badge.ref.isCurrent
    readonly property bool isRemote: badge.ref.isRemote
    readonly property bool isTag: badge.ref.isTag
    readonly property bool isBranch: badge.ref.isBranch
    readonly property bool quiet: badge.isRemote || badge.isTag

    objectName: "RefBadge"
    Layout.alignment: Qt.AlignVCenter
    Layout.rightMargin: Theme.history.badgeMarginRight
    implicitWidth: content.implicitWidth + 2 * Theme.history.badgePaddingH
    implicitHeight: Theme.history.badgeHeight
    radius: Theme.history.badgeRadius
    border.width: Theme.history.badgeBorder
    border.color: badge.quiet ? Theme.dividerBrush : Theme.accentBrush
    color: badge.isHead ? Theme.accentStrongBrush : (badge.isCurrent ? Theme.accentTintBrush : Theme.surfaceBrush)

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Theme.history.badgeSpacing

        LineIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: badge.isBranch
            width: Theme.history.badgeIconSize
            height: Theme.history.badgeIconSize
            kind: "branch"
            foreground: Theme.accentBrush
        }
        LineIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: badge.isRemote
            width: Theme.history.badgeIconSize
            height: Theme.history.badgeIconSize
            kind: "cloud"
            foreground: Theme.mutedBrush
        }
        LineIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: badge.isTag
            width: Theme.history.badgeIconSize
            height: Theme.history.badgeIconSize
            kind: "tag"
            foreground: Theme.accentBrush
        }
        PlainText {
            objectName: "RefBadgeName"
            anchors.verticalCenter: parent.verticalCenter
            text: badge.ref.name
            font.pixelSize: Theme.history.badgeFontSize
            font.weight: badge.isHead || badge.isCurrent ? Theme.controls.semibold : Font.Normal
            color: badge.isHead ? Theme.surfaceBrush : (badge.quiet ? Theme.mutedBrush : Theme.accentBrush)
        }
    }
}
