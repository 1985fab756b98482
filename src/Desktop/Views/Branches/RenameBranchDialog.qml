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
    FocusOnOpen.target: nameEditor

    ColumnLayout {
        objectName: "RenameBranchFields"
        Layout.fillWidth: true
        spacing: Theme.blocks.bodySpacing

        DialogText {
            objectName: "RenameBranchSubtitle"
            text: dialog.draft !== null ? dialog.draft.subtitle : ""
            color: Theme.mutedBrush
        }
        DialogText {
            text: "New name"
            font.weight: Theme.controls.semibold
            font.pixelSize: Theme.pickers.labelFontSize
        }
        TextField {
            id: nameEditor
            objectName: "RenameBranchEditor"
            Layout.fillWidth: true
            text: dialog.draft !== null ? dialog.draft.name : ""
            onTextEdited: if (dialog.draft !== null)
                              dialog.draft.name = nameEditor.text
            maximumLength: 255
            font.pixelSize: Theme.pickers.fieldFontSize
            Accessible.name: "New branch name"
            Keys.onReturnPressed: dialog.rename()
            Keys.onEnterPressed: dialog.rename()
        }
        DialogText {
            objectName: "RenameBranchError"
            text: dialog.draft !== null ? dialog.draft.nameError : ""
            visible: dialog.draft !== null && dialog.draft.hasNameError
            font.pixelSize: Theme.pickers.errorFontSize
            color: Theme.diffRemovedBrush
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
