pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The question before a commit chosen in the history is undone by a new commit on top of the current branch: the
// title names the commit, the subtitle says what the revert does; the reason it cannot run now, a thin busy bar
// while it runs and its failure. A revert that stops on conflicts closes it, and the pick page takes over. It never
// calls Git: the view model's question does.
ConfirmationDialog {
    id: dialog

    property RevertViewModel revert: null

    confirmation: dialog.revert !== null ? dialog.revert.question : null
    title: dialog.revert !== null ? dialog.revert.title : ""
    icon: "discard"
    iconColor: Theme.accentBrush
    plateColor: Theme.accentTintBrush
    confirmText: "Revert"
    // The refusal is the dialog's only line.
    showsOwnLines: dialog.revert !== null && dialog.revert.hasRefusal
    cancelButtonName: "CancelRevertButton"
    confirmButtonName: "ConfirmRevertButton"

    PlainText {
        objectName: "RevertRefusal"
        Layout.fillWidth: true
        visible: dialog.revert !== null && dialog.revert.hasRefusal
        text: dialog.revert !== null ? dialog.revert.refusal : ""
        wrapMode: Text.Wrap
        font.pixelSize: Theme.blocks.messageFontSize
        color: Theme.warningTextBrush
    }
}
