pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The stash picker, the content of the sidebar stash button's flyout: the title and its sentence, the list's message,
// and one row per stash entry: a click previews the entry in the history, apply brings its changes back and keeps
// it, the trash button asks before dropping it. No search box and no busy strip.
Item {
    id: picker

    property StashViewModel stash: null

    objectName: "StashPicker"
    implicitWidth: Theme.pickers.listPickerWidth
    implicitHeight: lines.implicitHeight + Theme.pickers.pickerMarginTop + Theme.pickers.pickerMarginBottom

    PickerColumn {
        id: lines

        PickerHeader {
            title: "Stashes"
            note: "Click an entry to preview it. Apply brings the changes back and keeps the entry."
            message: picker.stash !== null ? picker.stash.list.message : ""
            messageName: "StashListMessage"
        }
        PickerList {
            id: stashList
            objectName: "StashList"
            rows: picker.stash !== null ? picker.stash.rows : null

            rowDelegate: EntryRow {
                id: stashRow
                required property stashRow row
                objectName: "StashRow"
                width: ListView.view.width - Theme.pickers.pickerMarginRight
                iconKind: "stash"
                title: stashRow.row.title
                detail: stashRow.row.detail
                command: picker.stash !== null ? picker.stash.previewCommand : null
                commandParameter: stashRow.row
                toolTip: stashRow.row.tooltip
                accessibleName: stashRow.row.title
                actionName: "ApplyStashButton"
                actionCommand: picker.stash !== null ? picker.stash.applyCommand : null
                actionTip: "Apply the stash"
                actionAccessibleName: "Apply stash"
                actionIcon: "pull"
                trashName: "DropStashButton"
                trashCommand: picker.stash !== null ? picker.stash.requestDropCommand : null
                trashTip: "Drop the stash"
                trashAccessibleName: "Drop stash"
            }
        }
    }
}
