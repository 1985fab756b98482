pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The question before a file of the working tree gets its content at a commit, which throws away its uncommitted
// changes: open while the file actions' restore block holds a commit's file. It never calls Git; "Restore" confirms
// the block, "Cancel", the close button and Escape close it (not while the restore runs).
DangerConfirmation {
    id: dialog

    property FileActionsViewModel files: null

    confirmation: dialog.files !== null ? dialog.files.restore : null
    title: "Restore file"
    icon: "reset"
    confirmText: "Restore"
    cancelButtonName: "CancelRestoreFileButton"
    confirmButtonName: "ConfirmRestoreFileButton"

    // The dialog's own line, made when it first opens.
    lazyContent: Component {
        PlainText {
            Layout.fillWidth: true
            text: "The file gets the content it has in this commit, and its changes in the working tree are lost. The index is not changed."
            wrapMode: Text.Wrap
            font.pixelSize: Theme.blocks.messageFontSize
        }
    }
}
