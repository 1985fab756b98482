pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The question before a tag is deleted: "Delete tag <name>?", what stays, the choice to delete it on the push remote
// too (only when there is one) with what happens when it is left there, "Cancel" (focused first) and "Delete".
DangerConfirmation {
    id: dialog

    property TagsViewModel tags: null

    confirmation: dialog.tags !== null ? dialog.tags.deleteConfirmation : null
    title: dialog.tags !== null ? dialog.tags.deleteTitle : ""
    confirmText: "Delete"
    cancelButtonName: "CancelDeleteTagButton"
    confirmButtonName: "ConfirmDeleteTagButton"

    DialogCheckBox {
        objectName: "DeleteTagOnRemoteBox"
        text: dialog.tags !== null ? dialog.tags.deleteOnRemoteLabel : ""
        checked: dialog.tags !== null && dialog.tags.deleteOnRemote
        onToggled: if (dialog.tags !== null)
                       dialog.tags.deleteOnRemote = checked
        visible: dialog.tags !== null && dialog.tags.canPushTags
    }
    DialogText {
        objectName: "DeleteTagOnRemoteHint"
        text: dialog.tags !== null ? dialog.tags.deleteOnRemoteHint : ""
        visible: dialog.tags !== null && dialog.tags.showsDeleteOnRemoteHint
        font.pixelSize: Theme.pickers.errorFontSize
        color: Theme.mutedBrush
    }
}
