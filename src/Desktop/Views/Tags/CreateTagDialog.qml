pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The create-tag dialog over the tag view model's draft: the commit it tags, the name (a broken rule shows beneath
// it), the message (required where the repository signs its tags), whether to push the tag, the refusal of the last
// try, and "Cancel" and "Create tag". Enter in the name creates the tag when the command allows it; in the message
// it starts a new line. Escape, the close button and "Cancel" close the dialog.
NameFormDialog {
    id: dialog

    property TagsViewModel tags: null
    readonly property TagDraft draft: dialog.tags !== null ? dialog.tags.draft : null

    nameForm: dialog.draft
    title: "Create tag"
    icon: "tag"
    introName: "CreateTagSubtitle"
    nameLabel: "Tag name"
    editorName: "NewTagNameEditor"
    errorName: "NewTagNameError"
    placeholderText: "e.g. v1.4.0"
    nameAccessibleName: "Tag name"
    noticeName: "CreateTagNotice"
    cancelName: "CancelCreateTagButton"
    cancelCommand: dialog.tags !== null ? dialog.tags.cancelCreateTagCommand : null
    confirmName: "ConfirmCreateTagButton"
    confirmText: "Create tag"
    confirmCommand: dialog.tags !== null ? dialog.tags.createTagCommand : null

    DialogText {
        objectName: "TagMessageLabel"
        text: dialog.draft !== null ? dialog.draft.messageLabel : ""
        font.weight: Theme.controls.semibold
        font.pixelSize: Theme.pickers.labelFontSize
    }
    // The message grows with its text up to its largest height and scrolls beyond it.
    ScrollView {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(Theme.pickers.messageMinHeight,
                                         Math.min(messageEditor.implicitHeight, Theme.pickers.messageMaxHeight))
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        TextArea {
            id: messageEditor
            objectName: "TagMessageEditor"
            text: dialog.draft !== null ? dialog.draft.message : ""
            onTextChanged: if (dialog.draft !== null && dialog.draft.message !== messageEditor.text)
                               dialog.draft.message = messageEditor.text
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            placeholderText: "Release notes, or what this tag marks"
            font.pixelSize: Theme.pickers.fieldFontSize
            Accessible.name: "Tag message"
        }
    }
    DialogText {
        objectName: "TagMessageHint"
        text: dialog.draft !== null ? dialog.draft.messageHint : ""
        color: Theme.mutedBrush
    }
    DialogCheckBox {
        id: pushBox
        objectName: "PushTagBox"
        text: dialog.draft !== null ? dialog.draft.pushLabel : ""
        checked: dialog.draft !== null && dialog.draft.push
        onToggled: if (dialog.draft !== null)
                       dialog.draft.push = checked
        visible: dialog.draft !== null && dialog.draft.canPush
        hoverEnabled: true

        PlainToolTip {
            objectName: "PushTagBoxToolTip"
            shown: pushBox.hovered
            control: pushBox
            text: "Only this tag is pushed; your branches stay as they are."
        }
    }
}
