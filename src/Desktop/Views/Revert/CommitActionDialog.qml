pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The question before a write over a commit chosen in the history (a cherry-pick, a revert): the title names the
// commit, the subtitle is the action's question, the icon lies on the accent plate; the reason it cannot run now is
// the dialog's only line (under refusalName), then a thin busy bar while it runs and its failure. It never calls Git:
// the action's question does.
ConfirmationDialog {
    id: dialog

    property CommitActionViewModel action: null
    property alias refusalName: refusal.objectName

    confirmation: dialog.action !== null ? dialog.action.question : null
    title: dialog.action !== null ? dialog.action.title : ""
    iconColor: Theme.accentBrush
    plateColor: Theme.accentTintBrush
    showsOwnLines: dialog.action !== null && dialog.action.hasRefusal

    DialogWarning {
        id: refusal
        visible: dialog.action !== null && dialog.action.hasRefusal
        text: dialog.action !== null ? dialog.action.refusal : ""
    }
}
