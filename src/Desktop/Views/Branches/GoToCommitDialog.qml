pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The dialog of going to a commit of the history. For the tip of exactly one branch it offers to switch to that
// branch; for any other commit, a new branch at the commit under a typed name or just a look around on a detached
// HEAD. While changes, a merge or a rebase block the move, a card says why and offers the way out, and the go-to
// actions stay disabled. Enter anywhere in the dialog creates the branch, or else switches, whichever can run; when
// neither can, the key goes to the focused control.
GoToDialogHost {
    id: dialog

    readonly property BranchNameDraft target: dialog.goTo !== null ? dialog.goTo.target : null
    readonly property bool isTip: dialog.goTo !== null && dialog.goTo.isTip
    readonly property bool writing: dialog.goTo !== null && dialog.goTo.repository !== null
                                    && dialog.goTo.repository.isWriting

    // Ahead of the focused control, so Enter on "Cancel" still goes to the commit when that can run; while the
    // question of keeping commits is open, Enter is its own.
    enterCommand: {
        if (dialog.goTo === null || dialog.goTo.keep.isOpen)
            return null;
        if (dialog.goTo.createBranchAtCommitCommand.enabled)
            return dialog.goTo.createBranchAtCommitCommand;
        if (dialog.goTo.switchToTipCommand.enabled)
            return dialog.goTo.switchToTipCommand;
        return null;
    }

    isOpen: dialog.target !== null && dialog.target.isOpen
    closeCommand: dialog.goTo !== null ? dialog.goTo.cancelGoToCommitCommand : null
    title: dialog.goTo !== null ? dialog.goTo.dialogTitle : ""
    subtitle: dialog.goTo !== null ? dialog.goTo.dialogSubtitle : ""
    icon: "branch"
    FocusOnOpen.fallback: switchButton

    // The body, made when the dialog first opens.
    lazyContent: Component {
        DialogBody {
            Component.onCompleted: dialog.openingFocus = nameField.editor

            DialogSeparator {}
            Rectangle {
                objectName: "GoToBlockedCard"
                Layout.fillWidth: true
                visible: dialog.goTo !== null && dialog.goTo.isBlocked
                implicitHeight: card.implicitHeight + 2 * Theme.pickers.blockedCardPadding
                radius: Theme.pickers.blockedCardRadius
                color: Theme.dangerTintBrush
                border.width: Theme.controls.borderWidth
                border.color: Theme.dividerBrush

                RowLayout {
                    id: card
                    anchors { fill: parent; margins: Theme.pickers.blockedCardPadding }
                    spacing: Theme.pickers.blockedCellSpacing

                    LineIcon {
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: Theme.pickers.blockedIconSize
                        Layout.preferredHeight: Theme.pickers.blockedIconSize
                        kind: "blocked"
                        foreground: Theme.diffRemovedBrush
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.pickers.blockedLineSpacing

                        DialogText {
                            objectName: "GoToBlockedTitle"
                            text: dialog.goTo !== null ? dialog.goTo.blockedTitle : ""
                            font.weight: Theme.controls.semibold
                        }
                        DialogText {
                            objectName: "GoToBlockedText"
                            text: dialog.goTo !== null ? dialog.goTo.blockedText : ""
                            font.pixelSize: Theme.pickers.blockedTextFontSize
                            color: Theme.mutedBrush
                        }
                        Row {
                            Layout.topMargin: Theme.pickers.blockedButtonPaddingV
                            spacing: Theme.pickers.blockedButtonSpacing

                            BlockedButton {
                                objectName: "GoToOperationViewButton"
                                visible: dialog.goTo !== null && dialog.goTo.isBlockedByOperation
                                command: dialog.goTo !== null ? dialog.goTo.openOperationViewCommand : null
                                text: dialog.goTo !== null ? dialog.goTo.operationViewText : ""
                                iconKind: dialog.goTo !== null && dialog.goTo.isBlockedByRebase ? "rebase" : "merge"
                            }
                            BlockedButton {
                                objectName: "GoToStashButton"
                                visible: dialog.goTo !== null && !dialog.goTo.isBlockedByOperation
                                command: dialog.goTo !== null ? dialog.goTo.openStash : null
                                text: "Stash changes…"
                                accessibleName: "Stash changes"
                                iconKind: "stash"
                            }
                            BlockedButton {
                                objectName: "GoToReviewButton"
                                visible: dialog.goTo !== null && !dialog.goTo.isBlockedByOperation
                                command: dialog.goTo !== null ? dialog.goTo.reviewChangesCommand : null
                                text: "Review in File status"
                                iconKind: "file"
                            }
                        }
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.blocks.bodySpacing
                visible: !dialog.isTip

                BranchNameField {
                    id: nameField
                    editorName: "GoToBranchNameEditor"
                    errorName: "GoToBranchNameError"
                    draft: dialog.target
                    editable: !dialog.writing
                    accessibleName: "Branch name"
                }
                DialogText {
                    text: "Creates the branch at this commit and switches to it."
                    font.pixelSize: Theme.pickers.errorFontSize
                    color: Theme.mutedBrush
                }
            }
            DialogText {
                objectName: "GoToTipText"
                text: dialog.goTo !== null ? dialog.goTo.tipText : ""
                visible: dialog.isTip
                font.pixelSize: Theme.pickers.errorFontSize
                color: Theme.mutedBrush
            }
            ThinProgressBar {
                visible: dialog.writing
            }
            FormNotice {
                objectName: "GoToNotice"
                Layout.fillWidth: true
                form: dialog.target
            }
            DialogSeparator {}
        }
    }

    footer: RowLayout {
        width: parent !== null ? parent.width : implicitWidth
        spacing: Theme.blocks.footerSpacing

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: Theme.pickers.footerLeadSpacing
            // Kept in the row (without content) for a branch tip, so the buttons stay at the right.
            opacity: dialog.isTip ? 0 : 1
            enabled: !dialog.isTip

            CommandButton {
                objectName: "DetachAtCommitButton"
                text: "Just look around"
                StyleClass.names: ["link"]
                command: dialog.goTo !== null ? dialog.goTo.detachAtCommitCommand : null
                toolTip: "Check out the commit without a branch (detached HEAD)"
            }
            DialogText {
                text: "Commits made there are on no branch. Orvo offers to keep them when you leave."
                font.pixelSize: Theme.pickers.hintFontSize
                color: Theme.mutedBrush
            }
        }
        FooterButton {
            objectName: "CancelGoToCommitButton"
            Layout.alignment: Qt.AlignVCenter
            text: "Cancel"
            command: dialog.goTo !== null ? dialog.goTo.cancelGoToCommitCommand : null
        }
        FooterButton {
            objectName: "CreateBranchAtCommitButton"
            Layout.alignment: Qt.AlignVCenter
            visible: !dialog.isTip
            text: "Create branch here"
            StyleClass.names: ["primary"]
            command: dialog.goTo !== null ? dialog.goTo.createBranchAtCommitCommand : null
        }
        FooterButton {
            id: switchButton
            objectName: "SwitchToTipButton"
            Layout.alignment: Qt.AlignVCenter
            visible: dialog.isTip
            text: dialog.goTo !== null ? dialog.goTo.dialogTitle : ""
            StyleClass.names: ["primary"]
            command: dialog.goTo !== null ? dialog.goTo.switchToTipCommand : null
        }
    }

    component BlockedButton: CommandButton {
        id: blocked

        property string iconKind: ""

        font.family: Theme.controls.fontFamily
        font.pixelSize: Theme.pickers.fieldFontSize
        leftPadding: Theme.pickers.blockedButtonPaddingH
        rightPadding: Theme.pickers.blockedButtonPaddingH
        topPadding: Theme.pickers.blockedButtonPaddingV
        bottomPadding: Theme.pickers.blockedButtonPaddingV

        contentItem: LineIconLabel {
            spacing: Theme.pickers.blockedButtonIconSpacing
            iconKind: blocked.iconKind
            iconSize: Theme.pickers.rowIconSize
            label: blocked.text
            font: blocked.font
        }
    }
}
