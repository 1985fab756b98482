pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The create-branch dialog over the branch picker's draft: the name (its rule broken shows beneath it as the user
// types), the start point, whether to switch to the branch, and "Cancel" and "Create branch". Enter in the name
// creates the branch when the command allows it; Escape, the close button and "Cancel" close the dialog.
NameFormDialog {
    id: dialog

    property BranchesViewModel branches: null
    readonly property BranchDraft draft: dialog.branches !== null ? dialog.branches.draft : null

    nameForm: dialog.draft
    title: "Create new branch"
    icon: "branch"
    introName: "CreateBranchSubtitle"
    nameLabel: "Branch name"
    editorName: "NewBranchNameEditor"
    errorName: "NewBranchNameError"
    placeholderText: "e.g. feature/new-payment-flow"
    nameAccessibleName: "Branch name"
    noticeName: "CreateBranchNotice"
    noticeColor: Theme.textBrush
    cancelName: "CancelCreateBranchButton"
    cancelCommand: dialog.branches !== null ? dialog.branches.cancelCreateBranchCommand : null
    confirmName: "ConfirmCreateBranchButton"
    confirmText: "Create branch"
    confirmCommand: dialog.branches !== null ? dialog.branches.createBranchCommand : null

    DialogText {
        text: "Start from"
        font.weight: Theme.controls.semibold
        font.pixelSize: Theme.pickers.labelFontSize
    }
    ComboBox {
        id: startPoint
        objectName: "StartPointSelector"
        Layout.fillWidth: true
        model: dialog.draft !== null ? dialog.draft.startPointTexts : []
        currentIndex: dialog.draft !== null ? dialog.draft.selectedIndex : -1
        onActivated: index => {
            if (dialog.draft !== null)
                dialog.draft.selectedIndex = index;
        }
        font.pixelSize: Theme.pickers.fieldFontSize
        Accessible.name: "Start from"
    }
    DialogCheckBox {
        objectName: "SwitchAfterCreateBox"
        text: "Switch to this branch after creating"
        checked: dialog.draft !== null && dialog.draft.switchAfterCreate
        onToggled: if (dialog.draft !== null)
                       dialog.draft.switchAfterCreate = checked
    }
    DialogText {
        text: "You can publish the branch to origin later."
        wrapMode: Text.NoWrap
        color: Theme.mutedBrush
    }
}
