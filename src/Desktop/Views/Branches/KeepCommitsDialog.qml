pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The question before HEAD leaves a detached HEAD whose commits no branch holds: a branch name for them, "Keep as
// branch" (a branch on them, then the move), "Discard" (the move alone) and "Cancel" (stay). Enter anywhere in the
// dialog keeps them when that can run; otherwise the key goes to the focused control.
GoToDialogHost {
    id: dialog

    readonly property BranchNameDraft keep: dialog.goTo !== null ? dialog.goTo.keep : null
    readonly property bool leaving: dialog.goTo !== null && dialog.goTo.isLeavingDetached

    isOpen: dialog.keep !== null && dialog.keep.isOpen
    closeCommand: dialog.goTo !== null ? dialog.goTo.cancelKeepCommitsCommand : null
    title: dialog.goTo !== null ? dialog.goTo.keepCommitsTitle : ""
    subtitle: "You are leaving a detached HEAD."
    icon: "commit"
    enterCommand: dialog.goTo !== null && dialog.goTo.keepCommitsCommand.enabled ? dialog.goTo.keepCommitsCommand
                                                                                 : null

    // The body, made when the dialog first opens.
    lazyContent: Component {
        DialogBody {
            Component.onCompleted: dialog.openingFocus = nameField.editor

            DialogSeparator {}
            DialogText {
                text: "These commits are on no branch. Leaving without one drops them from the history; Git keeps them in the reflog for a while."
            }
            BranchNameField {
                id: nameField
                editorName: "KeepBranchNameEditor"
                errorName: "KeepBranchNameError"
                draft: dialog.keep
                editable: !dialog.leaving
                accessibleName: "Branch name for the kept commits"
            }
            ThinProgressBar {
                visible: dialog.leaving
            }
            FormNotice {
                objectName: "KeepCommitsNotice"
                Layout.fillWidth: true
                form: dialog.keep
            }
            DialogSeparator {}
        }
    }

    footer: Row {
        spacing: Theme.blocks.footerSpacing

        FooterButton {
            objectName: "CancelKeepCommitsButton"
            text: "Cancel"
            command: dialog.goTo !== null ? dialog.goTo.cancelKeepCommitsCommand : null
        }
        FooterButton {
            objectName: "DiscardCommitsButton"
            text: "Discard"
            StyleClass.names: ["danger"]
            command: dialog.goTo !== null ? dialog.goTo.discardCommitsCommand : null
        }
        FooterButton {
            objectName: "KeepCommitsButton"
            text: "Keep as branch"
            StyleClass.names: ["primary"]
            command: dialog.goTo !== null ? dialog.goTo.keepCommitsCommand : null
        }
    }
}
