pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The card of a merge dialog's pane that says changes in the working tree block the operation: "Commit or stash
// your changes first", what is in the way, and the two ways out, stashing them or reviewing them in File status.
MergeCard {
    id: card

    property string blockedText: ""
    property alias stashName: stash.objectName
    property alias reviewName: review.objectName
    property alias stashCommand: stash.command
    property alias reviewCommand: review.command

    tone: "blocked"
    icon: "blocked"
    iconColor: Theme.diffRemovedBrush

    MergeCardText {
        strong: true
        text: "Commit or stash your changes first"
    }
    MergeCardText {
        text: card.blockedText
    }
    RowLayout {
        Layout.topMargin: Theme.mergeDialog.hintMarginTop
        spacing: Theme.mergeDialog.itemSpacing

        MergeCardAction {
            id: stash
            iconKind: "stash"
            text: "Stash changes…"
            accessibleName: "Stash changes"
        }
        MergeCardAction {
            id: review
            iconKind: "file"
            text: "Review in File status"
            accessibleName: "Review in File status"
        }
    }
}
