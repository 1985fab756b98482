pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The question before a commit chosen in the history is applied again on the current branch: the title names the
// commit, the subtitle says what the cherry-pick does; the reason it cannot run now (a commit the branch already
// holds, changes in the way), a thin busy bar while it runs and its failure. A cherry-pick that stops on conflicts
// closes it, and the pick page takes over. It never calls Git: the view model's question does.
ConfirmationDialog {
    id: dialog

    property CherryPickViewModel cherryPick: null

    confirmation: dialog.cherryPick !== null ? dialog.cherryPick.question : null
    title: dialog.cherryPick !== null ? dialog.cherryPick.title : ""
    icon: "cherrypick"
    iconColor: Theme.accentBrush
    plateColor: Theme.accentTintBrush
    confirmText: "Cherry-pick"
    // The refusal is the dialog's only line.
    showsOwnLines: dialog.cherryPick !== null && dialog.cherryPick.hasRefusal
    cancelButtonName: "CancelCherryPickButton"
    confirmButtonName: "ConfirmCherryPickButton"

    PlainText {
        objectName: "CherryPickRefusal"
        Layout.fillWidth: true
        visible: dialog.cherryPick !== null && dialog.cherryPick.hasRefusal
        text: dialog.cherryPick !== null ? dialog.cherryPick.refusal : ""
        wrapMode: Text.Wrap
        font.pixelSize: Theme.blocks.messageFontSize
        color: Theme.warningTextBrush
    }
}
