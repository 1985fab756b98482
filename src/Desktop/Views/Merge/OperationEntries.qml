pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The workspace sidebar's entries for an operation in progress, each shown only while its operation is: the merge
// (its count pill while conflicts or markers are left, then a check mark), the rebase (its step count), the
// cherry-pick or revert and the conflicts a stash left (their open conflicts). Each entry opens its page.
ColumnLayout {
    id: entries

    property ShellViewModel shell: null
    readonly property Navigator navigator: entries.shell !== null ? entries.shell.navigator : null
    readonly property Repository repository: entries.shell !== null ? entries.shell.repository : null
    readonly property MergeViewModel merge: entries.shell !== null ? entries.shell.merge : null
    readonly property RebaseViewModel rebase: entries.shell !== null ? entries.shell.rebase : null
    readonly property PickViewModel pick: entries.shell !== null ? entries.shell.pick : null
    readonly property ResolutionViewModel resolution: entries.shell !== null ? entries.shell.resolution : null
    readonly property int shown: entries.shell !== null ? entries.shell.sectionNumber : -1
    readonly property string conflictCount: entries.resolution !== null
                                            ? String(entries.resolution.conflicts.count) : "0"

    spacing: Theme.shell.sidebarSpacing

    // A count over the right end of its entry; the pointer goes through it to the entry.
    component CountPill: Rectangle {
        id: pill

        property string text: ""
        property string toolTip: ""

        anchors.right: parent.right
        anchors.rightMargin: Theme.merge.pillMarginRight
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: count.implicitWidth + 2 * Theme.merge.pillPaddingH
        implicitHeight: Theme.merge.pillLineHeight
        radius: Theme.merge.pillRadius
        color: Theme.warningTintBrush

        PlainText {
            id: count
            anchors.centerIn: parent
            text: pill.text
            font.pixelSize: Theme.merge.pillFontSize
            font.bold: true
            color: Theme.warningTextBrush
        }
        HoverHandler {
            id: pillHover
        }
        PlainToolTip {
            shown: pillHover.hovered && pill.toolTip.length > 0
            text: pill.toolTip
        }
    }

    Item {
        objectName: "MergeEntry"
        Layout.fillWidth: true
        implicitHeight: mergeButton.implicitHeight
        visible: entries.repository !== null && entries.repository.hasMerge

        NavButton {
            id: mergeButton
            trailingRoom: mergePill.visible ? mergePill.width + 2 * Theme.merge.pillMarginRight
                : mergeDone.visible ? mergeDone.width + 2 * Theme.merge.entryCheckMarginRight : 0
            objectName: "MergeButton"
            anchors.fill: parent
            kind: "branch"
            text: "Merge in progress"
            section: 3
            current: entries.shown
            foreground: Theme.warningTextBrush
            command: entries.navigator !== null ? entries.navigator.showMergeCommand : null
        }
        CountPill {
            id: mergePill
            objectName: "MergeConflictCount"
            visible: entries.merge !== null && entries.merge.isBlocked
            text: entries.merge !== null ? entries.merge.sidebarCount : ""
            toolTip: entries.merge !== null ? entries.merge.sidebarTip : ""
        }
        LineIcon {
            id: mergeDone
            objectName: "MergeDoneMark"
            anchors.right: parent.right
            anchors.rightMargin: Theme.merge.entryCheckMarginRight
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.merge.entryCheckSize
            height: Theme.merge.entryCheckSize
            visible: entries.merge !== null && !entries.merge.isBlocked
            kind: "check"
            foreground: Theme.diffAddedBrush
        }
    }
    Item {
        objectName: "RebaseEntry"
        Layout.fillWidth: true
        implicitHeight: rebaseButton.implicitHeight
        visible: entries.repository !== null && entries.repository.hasRebase

        NavButton {
            id: rebaseButton
            trailingRoom: rebasePill.visible ? rebasePill.width + 2 * Theme.merge.pillMarginRight : 0
            objectName: "RebaseButton"
            anchors.fill: parent
            kind: "rebase"
            text: "Rebase in progress"
            section: 4
            current: entries.shown
            foreground: Theme.warningTextBrush
            command: entries.navigator !== null ? entries.navigator.showRebaseCommand : null
        }
        CountPill {
            id: rebasePill
            objectName: "RebaseStepCount"
            visible: text.length > 0
            text: entries.rebase !== null ? entries.rebase.sidebarCount : ""
            toolTip: entries.rebase !== null ? entries.rebase.sidebarTip : ""
        }
    }
    Item {
        objectName: "PickEntry"
        Layout.fillWidth: true
        implicitHeight: pickButton.implicitHeight
        visible: entries.repository !== null && entries.repository.hasPick

        NavButton {
            id: pickButton
            trailingRoom: pickPill.visible ? pickPill.width + 2 * Theme.merge.pillMarginRight : 0
            objectName: "PickButton"
            anchors.fill: parent
            kind: "discard"
            text: entries.pick !== null ? entries.pick.title : ""
            section: 7
            current: entries.shown
            foreground: Theme.warningTextBrush
            command: entries.navigator !== null ? entries.navigator.showPickCommand : null
        }
        CountPill {
            id: pickPill
            objectName: "PickConflictCount"
            visible: entries.resolution !== null && entries.resolution.hasConflicts
            text: entries.conflictCount
        }
    }
    Item {
        objectName: "ConflictsEntry"
        Layout.fillWidth: true
        implicitHeight: conflictsButton.implicitHeight
        visible: entries.repository !== null && entries.repository.hasStashConflicts

        NavButton {
            id: conflictsButton
            trailingRoom: conflictsPill.visible ? conflictsPill.width + 2 * Theme.merge.pillMarginRight : 0
            objectName: "ConflictsButton"
            anchors.fill: parent
            kind: "warning"
            text: "Conflicts"
            section: 6
            current: entries.shown
            foreground: Theme.warningTextBrush
            command: entries.navigator !== null ? entries.navigator.showConflictsCommand : null
        }
        CountPill {
            id: conflictsPill
            objectName: "StashConflictCount"
            text: entries.conflictCount
        }
    }
}
