pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The rename-branch dialog over the branch picker's rename draft: which branch, the new name (filled with the
// current one; a broken rule shows beneath it), the refusal of the last try, and "Cancel" and "Rename". Enter in the
// name renames when the command allows it; Escape, the close button and "Cancel" close the dialog.
FormDialog {
    id: dialog

    property BranchesViewModel branches: null
    readonly property BranchRenameDraft draft: dialog.branches !== null ? dialog.branches.rename : null

    function rename() {
        const command = dialog.branches !== null ? dialog.branches.renameBranchCommand : null;
        if (command !== null && command.canExecute())
            command.execute();
    }

    form: dialog.draft
    closeCommand: dialog.branches !== null ? dialog.branches.cancelRenameCommand : null
    title: "Rename branch"
    icon: "edit"
    iconColor: Theme.textBrush
    dialogWidth: Theme.pickers.dialogWidth
    FocusOnOpen.target: nameField.editor

    ColumnLayout {
        objectName: "RenameBranchFields"
        Layout.fillWidth: true
        spacing: Theme.blocks.bodySpacing

        DialogText {
            objectName: "RenameBranchSubtitle"
            text: dialog.draft !== null ? dialog.draft.subtitle : ""
            color: Theme.mutedBrush
        }
        NameField {
            id: nameField
            label: "New name"
            editorName: "RenameBranchEditor"
            errorName: "RenameBranchError"
            name: dialog.draft !== null ? dialog.draft.name : ""
            error: dialog.draft !== null ? dialog.draft.nameError : ""
            hasError: dialog.draft !== null && dialog.draft.hasNameError
            onEdited: text => {
                if (dialog.draft !== null)
                    dialog.draft.name = text;
            }
            accessibleName: "New branch name"
            maximumLength: 255
            takesEnter: true
            onEntered: dialog.rename()
        }
        FormNotice {
            objectName: "RenameBranchNotice"
            Layout.fillWidth: true
            form: dialog.draft
            color: Theme.textBrush
        }
        DialogSeparator {}
    }

    footer: Row {
        spacing: Theme.blocks.footerSpacing

        FooterButton {
            objectName: "CancelRenameBranchButton"
            text: "Cancel"
            command: dialog.branches !== null ? dialog.branches.cancelRenameCommand : null
        }
        FooterButton {
            objectName: "ConfirmRenameBranchButton"
            text: "Rename"
            StyleClass.names: ["accent"]
            command: dialog.branches !== null ? dialog.branches.renameBranchCommand : null
        }
    }
}
