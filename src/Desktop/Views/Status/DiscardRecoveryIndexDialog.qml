pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The question before the recovery indexes a stopped write left are deleted: the indexes named in the subtitle, what
// is lost, "Cancel" (focused first) and "Discard".
ConfirmationDialog {
    id: dialog

    property RecoveryIndexViewModel recovery: null

    confirmation: dialog.recovery !== null ? dialog.recovery.discard : null
    title: "Discard recovery index"
    icon: "discard"
    iconColor: Theme.diffRemovedBrush
    plateColor: Theme.dangerTintBrush
    confirmText: "Discard"
    confirmClass: "danger"
    cancelButtonName: "CancelDiscardRecoveryIndexButton"
    confirmButtonName: "ConfirmDiscardRecoveryIndexButton"

    // The dialog's own line, made when it first opens.
    lazyContent: Component {
        PlainText {
            objectName: "DiscardRecoveryIndexDescription"
            Layout.fillWidth: true
            text: "It holds the index of a change Orvo did not finish. What it holds that HEAD and the working files do not is lost, and Orvo has no undo for this."
            wrapMode: Text.Wrap
            font.pixelSize: Theme.blocks.messageFontSize
        }
    }
}
