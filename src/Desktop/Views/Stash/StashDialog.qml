pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The create-stash dialog over the stash view model's draft: the message (left empty, git names the stash after
// the branch), whether untracked files go in too, the failure line, and "Cancel" and "Create stash". Enter anywhere
// in the dialog creates the stash when the command allows it; Escape, the close button and "Cancel" close it.
DialogHost {
    id: dialog

    property StashViewModel stash: null
    readonly property bool writing: dialog.stash !== null && dialog.stash.repository !== null
                                    && dialog.stash.repository.isWriting

    function create() {
        const command = dialog.stash !== null ? dialog.stash.createStashCommand : null;
        if (command !== null && command.canExecute())
            command.execute();
    }

    isOpen: dialog.stash !== null && dialog.stash.draft.isOpen
    closeCommand: dialog.stash !== null ? dialog.stash.cancelStashCommand : null
    title: "Stash changes"
    subtitle: "Set the current changes aside and get a clean working tree."
    icon: "stash"
    iconColor: Theme.accentBrush
    plateColor: Theme.accentTintBrush
    FocusOnOpen.target: dialog.openingFocus
    Keys.onReturnPressed: dialog.create()
    Keys.onEnterPressed: dialog.create()

    // The body, made when the dialog first opens.
    lazyContent: Component {
        DialogBody {
            Component.onCompleted: dialog.openingFocus = messageEditor

            DialogSeparator {}
            PlainText {
                text: "MESSAGE"
                font.pixelSize: Theme.toolbar.captionFontSize
                font.weight: Theme.controls.semibold
                color: Theme.mutedBrush
            }
            TextField {
                id: messageEditor
                objectName: "StashMessageEditor"
                Layout.fillWidth: true
                text: dialog.stash !== null ? dialog.stash.draft.message : ""
                onTextEdited: {
                    if (dialog.stash !== null)
                    dialog.stash.draft.message = text;
                }
                maximumLength: 1024
                placeholderText: "What is being set aside"
                enabled: !dialog.writing
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.blocks.messageFontSize
                Accessible.name: "Stash message"
                Keys.onReturnPressed: dialog.create()
                Keys.onEnterPressed: dialog.create()
            }
            PlainText {
                objectName: "StashDefaultHint"
                Layout.fillWidth: true
                text: dialog.stash !== null ? dialog.stash.stashDefaultHint : ""
                wrapMode: Text.Wrap
                font.pixelSize: Theme.toolbar.captionFontSize
                color: Theme.mutedBrush
            }
            CheckBox {
                objectName: "StashUntrackedBox"
                text: "Include untracked files"
                checked: dialog.stash !== null && dialog.stash.draft.includeUntracked
                onToggled: {
                    if (dialog.stash !== null)
                    dialog.stash.draft.includeUntracked = checked;
                }
                enabled: !dialog.writing
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.blocks.messageFontSize
            }
            ThinProgressBar {
                visible: dialog.writing
            }
            FormNotice {
                objectName: "StashNotice"
                Layout.fillWidth: true
                form: dialog.stash !== null ? dialog.stash.draft : null
            }
            DialogSeparator {}
        }
    }

    footer: Row {
        spacing: Theme.blocks.footerSpacing

        CommandButton {
            objectName: "CancelStashButton"
            text: "Cancel"
            command: dialog.stash !== null ? dialog.stash.cancelStashCommand : null
            leftPadding: Theme.blocks.footerButtonPaddingH
            rightPadding: Theme.blocks.footerButtonPaddingH
            topPadding: Theme.blocks.footerButtonPaddingV
            bottomPadding: Theme.blocks.footerButtonPaddingV
        }
        CommandButton {
            objectName: "CreateStashButton"
            text: "Create stash"
            StyleClass.names: ["primary"]
            command: dialog.stash !== null ? dialog.stash.createStashCommand : null
            leftPadding: Theme.blocks.footerButtonPaddingH
            rightPadding: Theme.blocks.footerButtonPaddingH
            topPadding: Theme.blocks.footerButtonPaddingV
            bottomPadding: Theme.blocks.footerButtonPaddingV
        }
    }
}
