pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The merge side of the merge dialog over a MergeBranchesViewModel: the two branch selectors with their hints, swap,
// the card that says changes block the merge (stash or review them), the card that says git switches to the target
// first (stay there afterwards), the preview (a drawing of a merge commit or a fast-forward, the result, the
// conflict check, the incoming commits, a merge commit anyway), the conflicts it predicts, the message, push after
// merging, a thin bar while the merge runs and the form's notice. Everything comes from the view model; the dialog
// holds the Merge and Cancel buttons.
ColumnLayout {
    id: pane

    property MergeBranchesViewModel viewModel: null
    readonly property MergeDraft draft: pane.viewModel !== null ? pane.viewModel.draft : null
    readonly property mergeSummaryView summary: pane.viewModel !== null ? pane.viewModel.summary : pane.emptySummary
    readonly property LoaderBase preview: pane.viewModel !== null ? pane.viewModel.preview : null
    readonly property bool merging: pane.viewModel !== null && pane.viewModel.isMerging
    property mergeSummaryView emptySummary

    spacing: Theme.mergeDialog.sectionSpacing
    FocusOnOpen.target: fromSelector

    // 1. The branch row.
    PaneBranchRow {
        leadCaption: "MERGE FROM"
        trailCaption: "INTO"

        BranchSelector {
            id: fromSelector
            objectName: "MergeFromSelector"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            options: pane.draft !== null ? pane.draft.fromOptions : null
            chosenIndex: pane.draft !== null ? pane.draft.fromIndex : -1
            chosenName: pane.draft !== null ? pane.draft.fromName : ""
            enabled: !pane.merging
            Accessible.name: "Merge from"
            onChosen: (index) => {
                if (pane.draft !== null)
                    pane.draft.fromIndex = index;
            }
        }
        ArrowBadge {}
        BranchSelector {
            id: intoSelector
            objectName: "MergeIntoSelector"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            options: pane.draft !== null ? pane.draft.intoOptions : null
            chosenIndex: pane.draft !== null ? pane.draft.intoIndex : -1
            chosenName: pane.draft !== null ? pane.draft.intoName : ""
            showsRemote: false
            enabled: !pane.merging
            Accessible.name: "Merge into"
            onChosen: (index) => {
                if (pane.draft !== null)
                    pane.draft.intoIndex = index;
            }
        }

        MergeHint {
            objectName: "MergeFromHint"
            text: pane.summary.fromHint
        }
        CommandButton {
            id: swapButton
            objectName: "MergeSwapButton"
            Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
            Layout.topMargin: Theme.mergeDialog.hintMarginTop
            StyleClass.names: ["swap"]
            text: "Swap"
            command: pane.viewModel !== null ? pane.viewModel.swapCommand : null
            toolTip: "Swap the direction: merge the other way round"
            accessibleName: "Swap direction"
            contentItem: LineIconLabel {
                spacing: Theme.mergeDialog.swapSpacing
                iconKind: "swap"
                iconSize: Theme.mergeDialog.swapIconSize
                iconColor: Theme.mutedBrush
                label: swapButton.text
                font: swapButton.font
            }
        }
        MergeHint {
            objectName: "MergeIntoHint"
            text: pane.summary.intoHint
        }
    }

    // 2. Changes block the merge.
    BlockedCard {
        objectName: "MergeBlockedCard"
        visible: pane.summary.isBlocked
        blockedText: pane.summary.blockedText
        stashName: "MergeStashButton"
        stashCommand: pane.viewModel !== null ? pane.viewModel.openStash : null
        reviewName: "MergeReviewButton"
        reviewCommand: pane.viewModel !== null ? pane.viewModel.reviewChangesCommand : null
    }

    // 3. Git switches to the target first.
    MergeCard {
        objectName: "MergeSwitchCard"
        visible: pane.summary.switchesBranch
        tone: "notice"
        icon: "branch"
        iconColor: Theme.textBrush
        iconSize: Theme.mergeDialog.noticeCardIconSize
        lineSpacing: Theme.mergeDialog.itemSpacing

        PlainText {
            Layout.fillWidth: true
            text: pane.summary.switchText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.mergeDialog.bodyFontSize
        }
        MergeCheck {
            objectName: "MergeStayCheck"
            text: pane.summary.stayLabel
            checked: pane.draft !== null && pane.draft.stayOnTarget
            enabled: !pane.merging
            onToggled: {
                if (pane.draft !== null)
                    pane.draft.stayOnTarget = checked;
            }
        }
    }

    // 4. What the merge would do.
    PreviewCard {
        namePrefix: "Merge"
        visible: pane.summary.isComplete
        preview: pane.preview
        summary: pane.summary.preview

        MergeGraph {
            objectName: "MergeCommitGraph"
            anchors.fill: parent
            visible: pane.summary.createsMergeCommit
            fromName: pane.draft !== null ? pane.draft.fromName : ""
            intoName: pane.draft !== null ? pane.draft.intoName : ""
        }
        MergeGraph {
            objectName: "FastForwardGraph"
            anchors.fill: parent
            visible: pane.summary.isFastForward
            fastForward: true
            fromName: pane.draft !== null ? pane.draft.fromName : ""
            intoName: pane.draft !== null ? pane.draft.intoName : ""
        }

        lowerLines: MergeCheck {
            objectName: "MergeNoFastForwardCheck"
            Layout.leftMargin: Theme.mergeDialog.previewPadding
            Layout.rightMargin: Theme.mergeDialog.previewPadding
            Layout.bottomMargin: Theme.mergeDialog.previewPadding
            text: "Create a merge commit anyway (no fast-forward)"
            visible: pane.summary.showsNoFastForward
            checked: pane.draft !== null && pane.draft.noFastForward
            enabled: !pane.merging
            onToggled: {
                if (pane.draft !== null)
                    pane.draft.noFastForward = checked;
            }
        }
    }

    // 5. The conflicts the merge would stop on.
    ConflictFilesCard {
        objectName: "MergeConflictCard"
        visible: pane.summary.hasConflicts
        title: pane.summary.conflictTitle
        files: pane.summary.conflictFiles
        more: pane.summary.conflictMore
        meaning: pane.summary.conflictText
    }

    // 6. The merge commit's message.
    ColumnLayout {
        Layout.fillWidth: true
        visible: pane.summary.createsMergeCommit
        spacing: Theme.mergeDialog.hintSpacing

        MergeCaption {
            text: "MERGE COMMIT MESSAGE"
            bottomMargin: 0
        }
        ScrollView {
            Layout.fillWidth: true
            Layout.minimumHeight: Theme.mergeDialog.messageMinHeight
            Layout.maximumHeight: Theme.mergeDialog.messageMaxHeight
            Layout.preferredHeight: messageEditor.implicitHeight

            TextArea {
                id: messageEditor
                objectName: "MergeMessageEditor"
                text: pane.draft !== null ? pane.draft.message : ""
                onTextChanged: {
                    // Past the cap (a paste, or text put in by other means than a key) the end of what came in is
                    // dropped: what was there before stays.
                    if (messageEditor.length > Theme.mergeDialog.messageMaxLength) {
                        messageEditor.remove(Math.max(0, messageEditor.cursorPosition - messageEditor.length
                                                      + Theme.mergeDialog.messageMaxLength),
                                             Math.max(messageEditor.length - Theme.mergeDialog.messageMaxLength,
                                                      messageEditor.cursorPosition));
                        return;
                    }
                    if (pane.draft !== null && pane.draft.message !== text)
                        pane.draft.message = text;
                }
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                enabled: !pane.merging
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.mergeDialog.bodyFontSize
                Accessible.name: "Merge commit message"
                Keys.onPressed: (event) => {
                    if (messageEditor.length >= Theme.mergeDialog.messageMaxLength && event.text.length > 0
                            && event.key !== Qt.Key_Backspace && event.key !== Qt.Key_Delete)
                        event.accepted = true;
                }
            }
        }
    }

    // 7. Push after merging.
    MergeCheck {
        objectName: "MergePushCheck"
        text: pane.summary.pushLabel
        visible: pane.summary.canPush
        checked: pane.draft !== null && pane.draft.pushAfter
        enabled: !pane.merging
        onToggled: {
            if (pane.draft !== null)
                pane.draft.pushAfter = checked;
        }
    }

    // 8. The merge runs.
    ThinProgressBar {
        objectName: "MergeProgress"
        visible: pane.merging
    }

    // 9. Why the merge did not start.
    FormNotice {
        objectName: "MergeNotice"
        Layout.fillWidth: true
        form: pane.draft
        font.pixelSize: Theme.mergeDialog.bodyFontSize
        color: Theme.textBrush
    }
}
