pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The tag picker, the content of the sidebar tag button's flyout: the title and its sentence, the search box
// (focused each time the picker shows), the list's message, and one row per tag whose name holds the search text:
// a click finds the tag's commit in the history, the push button sends the tag to the push remote (shown only when
// there is one), the trash button asks before deleting it. A thin busy strip at the foot while the tags are read.
Item {
    id: picker

    property TagsViewModel tags: null
    readonly property alias searchBox: header.searchBox

    objectName: "TagPicker"
    implicitWidth: Theme.pickers.listPickerWidth
    implicitHeight: lines.implicitHeight + Theme.pickers.pickerMarginTop + Theme.pickers.pickerMarginBottom
                    + busySlot.height
    FocusOnOpen.target: header.searchBox

    PickerColumn {
        id: lines

        PickerHeader {
            id: header
            title: "Tags"
            note: "Click a tag to find its commit in the history."
            searchName: "TagSearchBox"
            search: picker.tags !== null ? picker.tags.tagSearch : ""
            onSearchEdited: text => {
                if (picker.tags !== null)
                    picker.tags.tagSearch = text;
            }
            placeholderText: "Find a tag…"
            searchAccessibleName: "Find a tag"
            message: picker.tags !== null ? picker.tags.list.message : ""
            messageName: "TagListMessage"
        }
        PickerList {
            id: tagList
            objectName: "TagList"
            rows: picker.tags !== null ? picker.tags.visible : null

            rowDelegate: EntryRow {
                id: tagRow
                required property tagRow row
                objectName: "TagRow"
                width: ListView.view.width - Theme.pickers.pickerMarginRight
                iconKind: "tag"
                title: tagRow.row.title
                detail: tagRow.row.detail
                command: picker.tags !== null ? picker.tags.showCommand : null
                commandParameter: tagRow.row
                toolTip: "Find this tag's commit in the history"
                accessibleName: tagRow.row.title
                actionName: "PushTagButton"
                actionVisible: picker.tags !== null && picker.tags.canPushTags
                actionCommand: picker.tags !== null ? picker.tags.pushCommand : null
                actionTip: picker.tags !== null ? picker.tags.pushTip : ""
                actionAccessibleName: "Push tag"
                actionIcon: "push"
                trashName: "DeleteTagButton"
                trashCommand: picker.tags !== null ? picker.tags.requestDeleteCommand : null
                trashTip: "Delete the tag"
                trashAccessibleName: "Delete tag"
            }
        }
    }

    Item {
        id: busySlot
        objectName: "TagBusySlot"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Theme.pickers.busySlotHeight
        clip: true

        BusyBar {
            objectName: "TagBusyBar"
            anchors.fill: parent
            // Only while the picker shows: a closed flyout runs no sweep and leaves no hide pending.
            isActive: picker.visible && picker.tags !== null && picker.tags.list.isBusy
        }
    }
}
