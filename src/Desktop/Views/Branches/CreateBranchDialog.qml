pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The create-branch dialog over the branch picker's draft: the name (its rule broken shows beneath it as the user
// types), the start point, whether to switch to the branch, and "Cancel" and "Create branch". Enter in the name
// creates the branch when the command allows it; Escape, the close button and "Cancel" close the dialog.
FormDialog {
    id: dialog

    property BranchesViewModel branches: null
    readonly property BranchDraft draft: dialog.branches !== null ? dialog.branches.draft : null

    function create() {
        const command = dialog.branches !== null ? dialog.branches.createBranchCommand : null;
        if (command !== null && command.canExecute())
            command.execute();
    }

    form: dialog.draft
    closeCommand: dialog.branches !== null ? dialog.branches.cancelCreateBranchCommand : null
    title: "Create new branch"
    icon: "branch"
    iconColor: Theme.textBrush
    dialogWidth: Theme.pickers.dialogWidth
    FocusOnOpen.target: nameField.editor

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.blocks.bodySpacing

        DialogText {
            objectName: "CreateBranchSubtitle"
            text: dialog.draft !== null ? dialog.draft.subtitle : ""
            color: Theme.mutedBrush
        }
        NameField {
            id: nameField
            label: "Branch name"
            editorName: "NewBranchNameEditor"
            errorName: "NewBranchNameError"
            name: dialog.draft !== null ? dialog.draft.name : ""
            error: dialog.draft !== null ? dialog.draft.nameError : ""
            hasError: dialog.draft !== null && dialog.draft.hasNameError
            onEdited: text => {
                if (dialog.draft !== null)
                    dialog.draft.name = text;
            }
            placeholderText: "e.g. feature/new-payment-flow"
            accessibleName: "Branch name"
            maximumLength: 255
            takesEnter: true
            onEntered: dialog.create()
        }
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
        CheckBox {
            objectName: "SwitchAfterCreateBox"
            text: "Switch to this branch after creating"
            checked: dialog.draft !== null && dialog.draft.switchAfterCreate
            onToggled: if (dialog.draft !== null)
                           dialog.draft.switchAfterCreate = checked
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.pickers.fieldFontSize
        }
        DialogText {
            text: "You can publish the branch to origin later."
            wrapMode: Text.NoWrap
            color: Theme.mutedBrush
        }
        FormNotice {
            objectName: "CreateBranchNotice"
            Layout.fillWidth: true
            form: dialog.draft
            color: Theme.textBrush
        }
        DialogSeparator {}
    }

    footer: Row {
        spacing: Theme.blocks.footerSpacing

        FooterButton {
            objectName: "CancelCreateBranchButton"
            text: "Cancel"
            command: dialog.branches !== null ? dialog.branches.cancelCreateBranchCommand : null
        }
        FooterButton {
            objectName: "ConfirmCreateBranchButton"
            text: "Create branch"
            StyleClass.names: ["accent"]
            command: dialog.branches !== null ? dialog.branches.createBranchCommand : null
        }
    }
}
