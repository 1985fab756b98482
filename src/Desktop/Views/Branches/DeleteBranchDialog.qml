pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The question before a branch that is not fully merged is removed: the branch's delete title, the question, what
// removing it means, "Cancel" (focused first) and "Remove".
DangerConfirmation {
    id: dialog

    property BranchesViewModel branches: null
    // The row of the branch asked about; nothing while no branch is.
    readonly property var subject: dialog.confirmation !== null ? dialog.confirmation.subject : undefined

    confirmation: dialog.branches !== null ? dialog.branches.deleteConfirmation : null
    title: dialog.subject ? dialog.subject.deleteTitle : ""
    confirmText: "Remove"
    cancelButtonName: "CancelDeleteBranchButton"
    confirmButtonName: "ConfirmDeleteBranchButton"

    // The dialog's own line, made when it first opens.
    lazyContent: Component {
        DialogText {
            objectName: "DeleteBranchText"
            text: dialog.subject ? dialog.subject.deleteText : ""
        }
    }
}
