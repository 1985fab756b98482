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

    // A count laid over the right end of its entry; the pointer goes through it to the entry.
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
        HoverToolTip {
            host: pill
            shown: pillHover.hovered && pill.toolTip.length > 0
            text: pill.toolTip
        }
    }

    // An operation's entry: its navigation button, the count (or the entry's own mark, markRoom wide with its
    // margin) laid over its right end. The label keeps its whole width; only where the machine's font is so wide that
    // it would reach the count or the mark is it cut before them, and then the whole label is the entry's tool tip.
    component OperationEntry: Item {
        id: entry

        property alias buttonName: button.objectName
        property alias kind: button.kind
        property alias text: button.text
        property alias section: button.section
        property alias current: button.current
        property alias command: button.command
        property alias countName: pill.objectName
        property alias countShown: pill.visible
        property alias count: pill.text
        property alias countTip: pill.toolTip
        property real markRoom: 0

        Layout.fillWidth: true
        implicitHeight: button.implicitHeight

        NavButton {
            id: button
            anchors.fill: parent
            coveredEnd: Math.max(0, (pill.visible ? pill.width + Theme.merge.pillMarginRight : entry.markRoom)
                                 - button.rightPadding)
            toolTip: button.labelCut ? button.text : ""
            foreground: Theme.warningTextBrush
        }
        CountPill {
            id: pill
        }
    }

    OperationEntry {
        objectName: "MergeEntry"
        visible: entries.repository !== null && entries.repository.hasMerge
        buttonName: "MergeButton"
        kind: "branch"
        text: "Merge in progress"
        section: 3
        current: entries.shown
        command: entries.navigator !== null ? entries.navigator.showMergeCommand : null
        countName: "MergeConflictCount"
        countShown: entries.merge !== null && entries.merge.isBlocked
        count: entries.merge !== null ? entries.merge.sidebarCount : ""
        countTip: entries.merge !== null ? entries.merge.sidebarTip : ""
        markRoom: mergeDone.visible ? mergeDone.width + Theme.merge.entryCheckMarginRight : 0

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
    OperationEntry {
        objectName: "RebaseEntry"
        visible: entries.repository !== null && entries.repository.hasRebase
        buttonName: "RebaseButton"
        kind: "rebase"
        text: "Rebase in progress"
        section: 4
        current: entries.shown
        command: entries.navigator !== null ? entries.navigator.showRebaseCommand : null
        countName: "RebaseStepCount"
        countShown: count.length > 0
        count: entries.rebase !== null ? entries.rebase.sidebarCount : ""
        countTip: entries.rebase !== null ? entries.rebase.sidebarTip : ""
    }
    OperationEntry {
        objectName: "PickEntry"
        visible: entries.repository !== null && entries.repository.hasPick
        buttonName: "PickButton"
        kind: "discard"
        text: entries.pick !== null ? entries.pick.title : ""
        section: 7
        current: entries.shown
        command: entries.navigator !== null ? entries.navigator.showPickCommand : null
        countName: "PickConflictCount"
        countShown: entries.resolution !== null && entries.resolution.hasConflicts
        count: entries.conflictCount
    }
    OperationEntry {
        objectName: "ConflictsEntry"
        visible: entries.repository !== null && entries.repository.hasStashConflicts
        buttonName: "ConflictsButton"
        kind: "warning"
        text: "Conflicts"
        section: 6
        current: entries.shown
        command: entries.navigator !== null ? entries.navigator.showConflictsCommand : null
        countName: "StashConflictCount"
        count: entries.conflictCount
    }
}
