pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The question before a stash entry is dropped: the entry named in the subtitle, a warning that there is no undo,
// "Cancel" (focused first) and "Drop".
DangerConfirmation {
    id: dialog

    property StashViewModel stash: null

    confirmation: dialog.stash !== null ? dialog.stash.drop : null
    title: "Drop stash"
    confirmText: "Drop"
    cancelButtonName: "CancelDropStashButton"
    confirmButtonName: "ConfirmDropStashButton"

    // The dialog's own line, made when it first opens.
    lazyContent: Component {
        PlainText {
            Layout.fillWidth: true
            text: "The entry leaves the stash list. Git keeps its commit unreferenced for a while, but Orvo has no undo for this."
            wrapMode: Text.Wrap
            font.pixelSize: Theme.blocks.messageFontSize
        }
    }
}
