pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// A dialog over a draft that names something (a branch, a tag): the draft's line about it, the name (its rule
// broken shows beneath it as the user types), the dialog's own lines declared inside it, the form's notice, and "Cancel"
// and the confirming button in the footer. Enter in the name runs the confirming command when it can; Escape, the
// close button and "Cancel" run the cancel command.
FormDialog {
    id: dialog

    // The dialog's own lines, between the name and the notice.
    default property alias lines: ownLines.data
    // The draft named: its name, what is wrong with it, and its line above the name (what is named, where it starts).
    property NameForm nameForm: null
    property string introName: ""
    property alias fieldsName: fields.objectName
    property alias nameLabel: nameField.label
    property alias editorName: nameField.editorName
    property alias errorName: nameField.errorName
    property alias placeholderText: nameField.placeholderText
    property alias nameAccessibleName: nameField.accessibleName
    property alias noticeName: notice.objectName
    property alias noticeColor: notice.color
    property alias cancelName: cancelButton.objectName
    property alias confirmName: confirmButton.objectName
    property alias confirmText: confirmButton.text
    property Command cancelCommand: null
    property Command confirmCommand: null

    function confirm() {
        const command = dialog.confirmCommand;
        if (command !== null && command.canExecute())
            command.execute();
    }

    form: dialog.nameForm
    closeCommand: dialog.cancelCommand
    iconColor: Theme.textBrush
    dialogWidth: Theme.pickers.dialogWidth
    FocusOnOpen.target: nameField.editor

    content: ColumnLayout {
        id: fields
        Layout.fillWidth: true
        spacing: Theme.blocks.bodySpacing

        DialogText {
            objectName: dialog.introName
            text: dialog.nameForm !== null ? dialog.nameForm.subtitle : ""
            color: Theme.mutedBrush
        }
        NameField {
            id: nameField
            name: dialog.nameForm !== null ? dialog.nameForm.name : ""
            error: dialog.nameForm !== null ? dialog.nameForm.nameError : ""
            hasError: dialog.nameForm !== null && dialog.nameForm.hasNameError
            onEdited: text => {
                if (dialog.nameForm !== null)
                    dialog.nameForm.name = text;
            }
            maximumLength: 255
            takesEnter: true
            onEntered: dialog.confirm()
        }
        // Without lines of its own the dialog keeps no room for them.
        ColumnLayout {
            id: ownLines
            Layout.fillWidth: true
            visible: ownLines.children.length > 0
            spacing: Theme.blocks.bodySpacing
        }
        FormNotice {
            id: notice
            Layout.fillWidth: true
            form: dialog.form
        }
        DialogSeparator {}
    }

    footer: Row {
        spacing: Theme.blocks.footerSpacing

        FooterButton {
            id: cancelButton
            text: "Cancel"
            command: dialog.cancelCommand
        }
        FooterButton {
            id: confirmButton
            StyleClass.names: ["accent"]
            command: dialog.confirmCommand
        }
    }
}
