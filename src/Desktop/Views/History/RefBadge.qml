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
    readonly property bool quiet: badge.ref.isRemote || badge.ref.isTag

    objectName: "RefBadge"
    Layout.alignment: Qt.AlignVCenter
    Layout.rightMargin: Theme.history.badgeMarginRight
    implicitWidth: content.implicitWidth + 2 * Theme.history.badgePaddingH
    implicitHeight: Theme.history.badgeHeight
    radius: Theme.history.badgeRadius
    border.width: Theme.history.badgeBorder
    border.color: badge.quiet ? Theme.dividerBrush : Theme.accentBrush
    color: badge.ref.isHead ? Theme.accentStrongBrush : (badge.ref.isCurrent ? Theme.accentTintBrush : Theme.surfaceBrush)

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Theme.history.badgeSpacing

        // A branch's, a remote branch's or a tag's icon; a detached HEAD has none.
        LineIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: badge.ref.isBranch || badge.ref.isRemote || badge.ref.isTag
            width: Theme.history.badgeIconSize
            height: Theme.history.badgeIconSize
            kind: badge.ref.isRemote ? "cloud" : badge.ref.isTag ? "tag" : "branch"
            foreground: badge.ref.isRemote ? Theme.mutedBrush : Theme.accentBrush
        }
        PlainText {
            objectName: "RefBadgeName"
            anchors.verticalCenter: parent.verticalCenter
            text: badge.ref.name
            font.pixelSize: Theme.history.badgeFontSize
            font.weight: badge.ref.isHead || badge.ref.isCurrent ? Theme.controls.semibold : Font.Normal
            color: badge.ref.isHead ? Theme.surfaceBrush : (badge.quiet ? Theme.mutedBrush : Theme.accentBrush)
        }
    }
}
