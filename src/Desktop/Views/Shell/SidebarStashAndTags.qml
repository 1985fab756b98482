pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The sidebar's stash and tag buttons, each under its caption and shown only while the repository has stash
// entries or tags; each opens its picker in a flyout below it.
ColumnLayout {
    id: section

    property ShellViewModel shell: null
    readonly property StashViewModel stash: section.shell !== null ? section.shell.stash : null
    readonly property TagsViewModel tags: section.shell !== null ? section.shell.tags : null
    readonly property bool hasStashes: section.stash !== null && section.stash.hasStashes
    readonly property bool hasTags: section.tags !== null && section.tags.hasTags

    spacing: Theme.shell.sidebarSpacing

    SidebarCaption {
        objectName: "StashesCaption"
        text: "STASHES"
        visible: section.hasStashes
    }
    SidebarPickerButton {
        objectName: "StashPickerButton"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.pickers.sidebarButtonMarginH
        Layout.rightMargin: Theme.pickers.sidebarButtonMarginH
        visible: section.hasStashes
        iconKind: "stash"
        label: section.stash !== null ? section.stash.stashButtonText : ""
        countName: "StashCountLabel"
        countText: section.stash !== null ? section.stash.stashCountText : ""
        text: "Stashes"
        toolTip: "Preview, apply or drop a stash"
        openCommand: section.stash !== null ? section.stash.openStashPickerCommand : null
        pickerOpen: section.stash !== null && section.stash.isPickerOpen
        onPickerOpenEdited: open => {
            if (section.stash !== null)
                section.stash.isPickerOpen = open;
        }
        picker: StashPicker {
            stash: section.stash
        }
    }
    SidebarCaption {
        objectName: "TagsCaption"
        text: "TAGS"
        visible: section.hasTags
    }
    SidebarPickerButton {
        objectName: "TagPickerButton"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.pickers.sidebarButtonMarginH
        Layout.rightMargin: Theme.pickers.sidebarButtonMarginH
        visible: section.hasTags
        iconKind: "tag"
        label: section.tags !== null ? section.tags.tagButtonText : ""
        countName: "TagCountLabel"
        countText: section.tags !== null ? section.tags.tagCountText : ""
        text: "Tags"
        toolTip: "Find, push or delete a tag"
        openCommand: section.tags !== null ? section.tags.openTagPickerCommand : null
        pickerOpen: section.tags !== null && section.tags.isPickerOpen
        onPickerOpenEdited: open => {
            if (section.tags !== null)
                section.tags.isPickerOpen = open;
        }
        picker: TagPicker {
            tags: section.tags
        }
    }
}
