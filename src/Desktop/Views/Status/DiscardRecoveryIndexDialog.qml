pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The question before the recovery indexes a stopped write left are deleted: the indexes named in the subtitle, what
// is lost, "Cancel" (focused first) and "Discard". For an index.lock left alone, the question before it is removed.
DangerConfirmation {
    id: dialog

    property RecoveryIndexViewModel recovery: null

    confirmation: dialog.recovery !== null ? dialog.recovery.discard : null
    title: dialog.recovery !== null && dialog.recovery.removesLock ? "Remove lock" : "Discard recovery index"
    icon: "discard"
    confirmText: dialog.recovery !== null && dialog.recovery.removesLock ? "Remove lock" : "Discard"
    cancelButtonName: "CancelDiscardRecoveryIndexButton"
    confirmButtonName: "ConfirmDiscardRecoveryIndexButton"

    // The dialog's own line, made when it first opens.
    lazyContent: Component {
        PlainText {
            objectName: "DiscardRecoveryIndexDescription"
            Layout.fillWidth: true
            text: dialog.recovery !== null && dialog.recovery.removesLock
                  ? "No Git program runs in this repository, and the lock has not changed for a while: the program that took it ended before it finished. The index stays as it was before that program began."
                  : "It holds the index of a change Orvo did not finish. What it holds that HEAD and the working files do not is lost, and Orvo has no undo for this."
            wrapMode: Text.Wrap
            font.pixelSize: Theme.blocks.messageFontSize
        }
    }
}
