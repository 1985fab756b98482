pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The dialog that joins branches, over the shell's MergeDialogViewModel: a two-segment switch between merging and
// rebasing, the merge pane or the rebase pane (both built once, one shown), and a footer with the shown side's
// blocked hint, "Cancel" and its confirm button labelled with the side's action. Escape, the close button and
// "Cancel" cancel the side shown: they close it, or stop the merge or rebase that runs (the dialog stays open to
// tell how it ended). Enter confirms nothing.
DialogHost {
    id: dialog

    property MergeDialogViewModel viewModel: null
    readonly property MergeBranchesViewModel merge: dialog.viewModel !== null ? dialog.viewModel.merge : null
    readonly property RebaseBranchViewModel rebase: dialog.viewModel !== null ? dialog.viewModel.rebase : null
    readonly property bool rebaseShown: dialog.viewModel !== null && dialog.viewModel.isRebase

    isOpen: dialog.viewModel !== null && dialog.viewModel.isOpen
    closeCommand: dialog.viewModel !== null ? dialog.viewModel.cancelCommand : null
    title: dialog.viewModel !== null ? dialog.viewModel.title : ""
    subtitle: dialog.viewModel !== null ? dialog.viewModel.subtitle : ""
    icon: dialog.viewModel !== null ? dialog.viewModel.icon : "merge"
    iconColor: Theme.accentBrush
    plateColor: Theme.selectedBrush
    dialogWidth: Theme.mergeDialog.width

    // The body, made when the dialog first opens.
    lazyContent: Component {
        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.rightMargin: -Theme.mergeDialog.scrollStrip
            Layout.preferredHeight: Math.min(content.implicitHeight, Theme.mergeDialog.contentMaxHeight)
            contentWidth: scroller.width - Theme.mergeDialog.scrollStrip
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            ColumnLayout {
                id: content
                width: scroller.width - Theme.mergeDialog.scrollStrip
                spacing: Theme.mergeDialog.sectionSpacing

                DialogSeparator {}
                Rectangle {
                    objectName: "MergeModeSwitch"
                    Layout.alignment: Qt.AlignLeft
                    implicitWidth: segments.implicitWidth + 2 * Theme.dialogs.segmentedPadding
                    implicitHeight: segments.implicitHeight + 2 * Theme.dialogs.segmentedPadding
                    radius: Theme.dialogs.segmentedRadius
                    color: Theme.chromeBrush
                    border.width: Theme.dialogs.boxBorderWidth
                    border.color: Theme.dividerBrush

                    Row {
                        id: segments
                        anchors.centerIn: parent
                        spacing: Theme.mergeDialog.segmentSpacing

                        MergeSegment {
                            objectName: "ShowMergeButton"
                            iconKind: "merge"
                            text: "Merge"
                            selected: !dialog.rebaseShown
                            command: dialog.viewModel !== null ? dialog.viewModel.showMergeCommand : null
                        }
                        MergeSegment {
                            objectName: "ShowRebaseButton"
                            iconKind: "rebase"
                            text: "Rebase"
                            selected: dialog.rebaseShown
                            command: dialog.viewModel !== null ? dialog.viewModel.showRebaseCommand : null
                        }
                    }
                }
                MergePane {
                    objectName: "MergePane"
                    Layout.fillWidth: true
                    visible: !dialog.rebaseShown
                    viewModel: dialog.merge
                }
                RebasePane {
                    objectName: "RebasePane"
                    Layout.fillWidth: true
                    visible: dialog.rebaseShown
                    viewModel: dialog.rebase
                }
                DialogSeparator {}
            }
        }
    }

    footer: RowLayout {
        width: Theme.mergeDialog.width - 2 * Theme.dialogHost.cardPadding
        spacing: Theme.mergeDialog.footerSpacing

        BlockedHint {
            objectName: "MergeBlockedHint"
            visible: !dialog.rebaseShown && dialog.merge !== null && dialog.merge.summary.isBlocked
            text: dialog.merge !== null ? dialog.merge.summary.blockedShort : ""
        }
        BlockedHint {
            objectName: "RebaseBlockedHint"
            visible: dialog.rebaseShown && dialog.rebase !== null && dialog.rebase.summary.isBlocked
            text: dialog.rebase !== null ? dialog.rebase.summary.blockedShort : ""
        }
        Item {
            Layout.fillWidth: true
            visible: !(dialog.rebaseShown ? dialog.rebase !== null && dialog.rebase.summary.isBlocked
                                          : dialog.merge !== null && dialog.merge.summary.isBlocked)
        }
        CommandButton {
            objectName: "CancelMergeButton"
            text: "Cancel"
            command: dialog.viewModel !== null ? dialog.viewModel.cancelCommand : null
            leftPadding: Theme.mergeDialog.footerButtonPaddingH
            rightPadding: Theme.mergeDialog.footerButtonPaddingH
            topPadding: Theme.mergeDialog.footerButtonPaddingV
            bottomPadding: Theme.mergeDialog.footerButtonPaddingV
        }
        MergeConfirmButton {
            objectName: "ConfirmMergeButton"
            Layout.maximumWidth: Theme.mergeDialog.confirmMaxWidth
            visible: !dialog.rebaseShown
            iconKind: "merge"
            text: dialog.merge !== null ? dialog.merge.summary.action : "Merge"
            accessibleName: "Merge"
            command: dialog.merge !== null ? dialog.merge.mergeCommand : null
        }
        MergeConfirmButton {
            objectName: "ConfirmRebaseButton"
            visible: dialog.rebaseShown
            iconKind: "rebase"
            text: dialog.rebase !== null ? dialog.rebase.summary.action : "Rebase"
            accessibleName: "Rebase"
            command: dialog.rebase !== null ? dialog.rebase.rebaseCommand : null
        }
    }

    // Why the shown side cannot go ahead, in one line beside the buttons.
    component BlockedHint: RowLayout {
        id: hint

        property string text: ""

        Layout.fillWidth: true
        spacing: Theme.mergeDialog.hintSpacing

        LineIcon {
            Layout.preferredWidth: Theme.mergeDialog.hintIconSize
            Layout.preferredHeight: Theme.mergeDialog.hintIconSize
            kind: "blocked"
            foreground: Theme.diffRemovedBrush
        }
        PlainText {
            Layout.fillWidth: true
            text: hint.text
            elide: Text.ElideRight
            font.pixelSize: Theme.mergeDialog.hintFontSize
            color: Theme.mutedBrush
        }
    }
}
