pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The question before a commit chosen in the history is undone by a new commit on top of the current branch: the
// title names the commit, the subtitle says what the revert does; the reason it cannot run now, a thin busy bar
// while it runs and its failure. A revert that stops on conflicts closes it, and the pick page takes over. It never
// calls Git: the view model's question does.
CommitActionDialog {
    id: dialog

    property RevertViewModel revert: null

    action: dialog.revert
    icon: "discard"
    confirmText: "Revert"
    refusalName: "RevertRefusal"
    cancelButtonName: "CancelRevertButton"
    confirmButtonName: "ConfirmRevertButton"
}
