pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The question before one side for the whole of a conflicted file replaces what the user made of it (blocks chosen,
// edits): open while the conflict list's side block holds a file. It never calls Git itself; the side's button
// confirms, "Cancel", the close button and Escape close it. The focus starts on "Cancel".
ConfirmationDialog {
    id: dialog

    property ResolutionViewModel resolution: null

    confirmation: dialog.resolution !== null ? dialog.resolution.useSide : null
    title: "Replace your changes"
    icon: "discard"
    iconColor: Theme.warningTextBrush
    plateColor: Theme.warningTintBrush
    confirmText: dialog.resolution !== null ? dialog.resolution.useSideAction : ""
    confirmClass: "accent"
    cancelButtonName: "CancelUseSideButton"
    confirmButtonName: "ConfirmUseSideButton"
}
