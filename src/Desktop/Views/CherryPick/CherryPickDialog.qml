pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The question before a commit chosen in the history is applied again on the current branch: the title names the
// commit, the subtitle says what the cherry-pick does; the reason it cannot run now (a commit the branch already
// holds, changes in the way), a thin busy bar while it runs and its failure. A cherry-pick that stops on conflicts
// closes it, and the pick page takes over. It never calls Git: the view model's question does.
CommitActionDialog {
    id: dialog

    property CherryPickViewModel cherryPick: null

    action: dialog.cherryPick
    icon: "cherrypick"
    confirmText: "Cherry-pick"
    refusalName: "CherryPickRefusal"
    cancelButtonName: "CancelCherryPickButton"
    confirmButtonName: "ConfirmCherryPickButton"
}
