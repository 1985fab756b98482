pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The sidebar's current branch: a separator, "CURRENT BRANCH" and the branch button, which opens the branch picker
// in a flyout below it. The branch icon gives way to the detached HEAD's look while HEAD is detached.
ColumnLayout {
    id: section

    property ShellViewModel shell: null
    readonly property BranchesViewModel branches: section.shell !== null ? section.shell.branches : null
    readonly property bool detached: section.shell !== null && section.shell.goTo !== null
                                     && section.shell.goTo.isDetachedHead

    spacing: Theme.shell.sidebarSpacing

    DialogSeparator {
        Layout.leftMargin: Theme.pickers.sidebarSeparatorMarginH
        Layout.rightMargin: Theme.pickers.sidebarSeparatorMarginH
        Layout.topMargin: Theme.pickers.sidebarSeparatorMarginV - Theme.shell.sidebarSpacing
        Layout.bottomMargin: Theme.pickers.sidebarSeparatorMarginV - Theme.shell.sidebarSpacing
    }
    SidebarCaption {
        text: "CURRENT BRANCH"
        Layout.topMargin: 0
    }
    SidebarPickerButton {
        id: button
        objectName: "BranchButton"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.pickers.sidebarButtonMarginH
        Layout.rightMargin: Theme.pickers.sidebarButtonMarginH
        enabled: section.shell !== null && section.shell.hasRepository
        iconKind: section.detached ? "" : "branch"
        detached: section.detached
        label: section.shell !== null ? section.shell.branchText : ""
        text: "Current branch"
        toolTip: "Switch or create a branch"
        openCommand: section.branches !== null ? section.branches.openBranchPickerCommand : null
        pickerOpen: section.branches !== null && section.branches.isPickerOpen
        onPickerOpenEdited: open => {
            if (section.branches !== null)
                section.branches.isPickerOpen = open;
        }
        picker: BranchPicker {
            branches: section.branches
        }
    }
}
