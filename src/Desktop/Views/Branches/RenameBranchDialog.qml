pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The rename-branch dialog over the branch picker's rename draft: which branch, the new name (filled with the
// current one; a broken rule shows beneath it), the refusal of the last try, and "Cancel" and "Rename". Enter in the
// name renames when the command allows it; Escape, the close button and "Cancel" close the dialog.
NameFormDialog {
    id: dialog

    property BranchesViewModel branches: null
    readonly property BranchRenameDraft draft: dialog.branches !== null ? dialog.branches.rename : null

    nameForm: dialog.draft
    title: "Rename branch"
    icon: "edit"
    fieldsName: "RenameBranchFields"
    introName: "RenameBranchSubtitle"
    nameLabel: "New name"
    editorName: "RenameBranchEditor"
    errorName: "RenameBranchError"
    nameAccessibleName: "New branch name"
    noticeName: "RenameBranchNotice"
    noticeColor: Theme.textBrush
    cancelName: "CancelRenameBranchButton"
    cancelCommand: dialog.branches !== null ? dialog.branches.cancelRenameCommand : null
    confirmName: "ConfirmRenameBranchButton"
    confirmText: "Rename"
    confirmCommand: dialog.branches !== null ? dialog.branches.renameBranchCommand : null
}
