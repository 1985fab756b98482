pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The rebase side of the merge dialog over a RebaseBranchViewModel: the current branch in a fixed box, the base
// chosen in a selector, the card that says changes block the rebase (stash or review them), the card that warns the
// current branch is the mainline (rebase the other way instead), the preview (a drawing of the replayed commits, the
// result, what git leaves out, the check, the commits), the cards for a published branch, files changed on both
// sides and a local-only base, a thin bar while the rebase runs and the form's notice. The dialog holds the Rebase
// button.
ColumnLayout {
    id: pane

    property RebaseBranchViewModel viewModel: null
    readonly property RebaseDraft draft: pane.viewModel !== null ? pane.viewModel.draft : null
    readonly property rebaseSummaryView summary: pane.viewModel !== null ? pane.viewModel.summary : pane.emptySummary
    readonly property LoaderBase preview: pane.viewModel !== null ? pane.viewModel.preview : null
    readonly property bool rebasing: pane.viewModel !== null && pane.viewModel.isRebasing
    property rebaseSummaryView emptySummary

    spacing: Theme.mergeDialog.sectionSpacing
    FocusOnOpen.target: ontoSelector

    // 1. The branch row.
    PaneBranchRow {
        leadCaption: "REBASE"
        trailCaption: "ONTO"

        Rectangle {
            objectName: "RebaseBranchBox"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: Math.max(Theme.dialogs.fixedChoiceMinHeight, branchItem.implicitHeight)
            radius: Theme.dialogs.fixedChoiceRadius
            color: Theme.chromeBrush
            border.width: Theme.dialogs.boxBorderWidth
            border.color: Theme.dividerBrush

            MergeBranchItem {
                id: branchItem
                anchors.fill: parent
                anchors.leftMargin: Theme.dialogs.fixedChoicePaddingH
                anchors.rightMargin: Theme.dialogs.fixedChoicePaddingH
                name: pane.draft !== null ? pane.draft.branchName : ""
                isCurrent: true
                showsRemote: false
            }
        }
        ArrowBadge {}
        BranchSelector {
            id: ontoSelector
            objectName: "RebaseOntoSelector"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            options: pane.draft !== null ? pane.draft.ontoOptions : null
            chosenIndex: pane.draft !== null ? pane.draft.ontoIndex : -1
            chosenName: pane.draft !== null ? pane.draft.ontoName : ""
            showsPill: false
            enabled: !pane.rebasing
            Accessible.name: "Branch to rebase onto"
            onChosen: (index) => {
                if (pane.draft !== null)
                    pane.draft.ontoIndex = index;
            }
        }

        MergeHint {
            objectName: "RebaseBranchHint"
            text: pane.summary.branchHint
        }
        Item {
            Layout.preferredWidth: Theme.mergeDialog.middleColumn
            Layout.minimumWidth: Theme.mergeDialog.middleColumn
            Layout.maximumWidth: Theme.mergeDialog.middleColumn
        }
        MergeHint {
            objectName: "RebaseOntoHint"
            text: pane.summary.ontoHint
        }
    }

    // 2. Changes block the rebase.
    BlockedCard {
        objectName: "RebaseBlockedCard"
        visible: pane.summary.isBlocked
        blockedText: pane.summary.blockedText
        stashName: "RebaseStashButton"
        stashCommand: pane.viewModel !== null ? pane.viewModel.openStash : null
        reviewName: "RebaseReviewButton"
        reviewCommand: pane.viewModel !== null ? pane.viewModel.reviewChangesCommand : null
    }

    // 3. The current branch is the mainline.
    MergeCard {
        objectName: "RebaseMainlineCard"
        visible: pane.summary.showsMainline
        tone: "conflict"

        MergeCardText {
            objectName: "RebaseMainlineTitle"
            strong: true
            text: pane.summary.mainlineTitle
        }
        MergeCardText {
            text: pane.summary.mainlineText
        }
        MergeCardAction {
            objectName: "RebaseOtherWayButton"
            Layout.topMargin: Theme.mergeDialog.hintMarginTop
            Layout.alignment: Qt.AlignLeft
            visible: pane.summary.canRebaseOtherWay
            iconKind: "rebase"
            text: pane.summary.otherWayAction
            accessibleName: pane.summary.otherWayAction
            command: pane.viewModel !== null ? pane.viewModel.rebaseOtherWayCommand : null
        }
    }

    // 4. What the rebase would do.
    PreviewCard {
        namePrefix: "Rebase"
        visible: pane.summary.isComplete
        preview: pane.preview
        drawingHeight: Theme.mergeDialog.rebaseGraphHeight
        summary: pane.summary.preview
        warning: pane.summary.leftOutText
        warningName: "RebaseLeftOut"

        RebaseGraph {
            objectName: "RebaseGraph"
            anchors.fill: parent
            branchName: pane.draft !== null ? pane.draft.branchName : ""
            ontoName: pane.draft !== null ? pane.draft.ontoName : ""
        }
    }

    // 5. The branch is already published.
    MergeCard {
        objectName: "RebasePublishedCard"
        visible: pane.summary.showsPublished
        tone: "conflict"

        MergeCardText {
            strong: true
            text: pane.summary.publishedTitle
        }
        MergeCardText {
            text: pane.summary.publishedText
        }
    }

    // 6. Files changed on both sides.
    ConflictFilesCard {
        objectName: "RebaseBothSidesCard"
        visible: pane.summary.hasBothSides
        title: pane.summary.conflictTitle
        wrapsTitle: false
        files: pane.summary.conflictFiles
        more: pane.summary.conflictMore
        meaning: pane.summary.conflictText
    }

    // 7. The base exists only here.
    MergeCard {
        objectName: "RebaseLocalOnlyCard"
        visible: pane.summary.showsLocalOnly
        tone: "notice"
        icon: "info"
        iconColor: Theme.mineBrush
        iconSize: Theme.mergeDialog.noticeCardIconSize
        iconCentred: true

        MergeCardText {
            text: pane.summary.localOnlyText
        }
    }

    // 8. The rebase runs.
    ThinProgressBar {
        objectName: "RebaseProgress"
        visible: pane.rebasing
    }

    // 9. Why the rebase did not start.
    FormNotice {
        objectName: "RebaseNotice"
        Layout.fillWidth: true
        form: pane.draft
        font.pixelSize: Theme.mergeDialog.bodyFontSize
        color: Theme.textBrush
    }
}
