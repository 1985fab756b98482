import QtQuick
import QtQuick.Layouts
import Orvo

// The question before a stash entry is dropped: the entry named in the subtitle, a warning that there is no undo,
// "Cancel" (focused first) and "Drop".
ConfirmationDialog {
    id: dialog

    property StashViewModel stash: null

    confirmation: dialog.stash !== null ? dialog.stash.drop : null
    title: "Drop stash"
    icon: "trash"
    iconColor: Theme.diffRemovedBrush
    plateColor: Theme.dangerTintBrush
    confirmText: "Drop"
    confirmClass: "danger"
    cancelButtonName: "CancelDropStashButton"
    confirmButtonName: "ConfirmDropStashButton"

    Text {
        Layout.fillWidth: true
        text: "The entry leaves the stash list. Git keeps its commit unreferenced for a while, but Orvo has no undo for this."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Theme.controls.fontFamily
        font.pixelSize: Theme.blocks.messageFontSize
        color: Theme.textBrush
    }
}
