pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The remotes dialog: the repository's remotes (name and fetch address, the whole address in its tool tip, a button
// to change it and one to remove it), and below them one of three panels: adding a remote (fetched right away when
// wished), changing the one being edited, or the question before removing one. Enter in an editor adds or saves
// when the command allows it; Escape, the close button and "Close" close the dialog. The panels, texts and errors
// are the view model's.
DialogHost {
    id: dialog

    property RemoteSettingsViewModel viewModel: null

    function run(command: Command) {
        if (command !== null && command.canExecute())
            command.execute();
    }

    isOpen: dialog.viewModel !== null && dialog.viewModel.isOpen
    closeCommand: dialog.viewModel !== null ? dialog.viewModel.closeCommand : null
    dialogWidth: Theme.sync.dialogWidth
    title: "Remotes"
    subtitle: "Where this repository fetches from and pushes to. Changes here stay in this repository; only a fetch after adding asks the server."
    icon: "cloud"
    iconColor: Theme.accentBrush
    plateColor: Theme.accentTintBrush
    FocusOnOpen.target: dialog.openingFocus

    // The body, made when the dialog first opens.
    lazyContent: Component {
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.sync.dialogSpacing
            Component.onCompleted: dialog.openingFocus = addForm.nameEditor

            DialogSeparator {}
            PlainText {
                objectName: "NoRemoteText"
                Layout.fillWidth: true
                visible: dialog.viewModel === null || dialog.viewModel.remotes.count === 0
                text: "This repository has no remote yet."
                font.pixelSize: Theme.blocks.messageFontSize
                color: Theme.mutedBrush
            }
            Column {
                id: remoteList
                objectName: "RemoteList"
                Layout.fillWidth: true

                Repeater {
                    model: dialog.viewModel !== null ? dialog.viewModel.remotes : null

                    delegate: Item {
                        id: remoteRow
                        required property remoteRow row
                        readonly property RemoteSettingsViewModel owner: dialog.viewModel
                        objectName: "RemoteRow"
                        width: remoteList.width
                        implicitHeight: rowLine.implicitHeight + 2 * Theme.sync.remoteRowMarginV

                        RowLayout {
                            id: rowLine
                            anchors {
                                left: parent.left
                                right: parent.right
                                verticalCenter: parent.verticalCenter
                            }
                            spacing: Theme.sync.blockSpacing

                            Item {
                                Layout.preferredWidth: Theme.sync.remoteIconColumn
                                Layout.alignment: Qt.AlignVCenter
                                implicitHeight: Theme.sync.remoteIconSize

                                LineIcon {
                                    width: Theme.sync.remoteIconSize
                                    height: Theme.sync.remoteIconSize
                                    kind: "cloud"
                                    foreground: Theme.accentBrush
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignVCenter
                                spacing: Theme.sync.remoteLineSpacing

                                TitleText {
                                    objectName: "RemoteName"
                                    Layout.fillWidth: true
                                    text: remoteRow.row.name
                                    font.pixelSize: Theme.sync.remoteNameFontSize
                                }
                                PlainText {
                                    objectName: "RemoteAddress"
                                    Layout.fillWidth: true
                                    text: remoteRow.row.fetchAddress
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.sync.remoteAddressFontSize
                                    color: Theme.mutedBrush

                                    HoverHandler {
                                        id: addressHover
                                    }
                                    PlainToolTip {
                                        objectName: "RemoteAddressToolTip"
                                        shown: addressHover.hovered
                                        text: remoteRow.row.fetchAddress
                                    }
                                }
                            }
                            IconButton {
                                objectName: "EditRemoteButton"
                                Layout.alignment: Qt.AlignVCenter
                                StyleClass.names: ["rowaction"]
                                command: remoteRow.owner !== null ? remoteRow.owner.beginEditCommand : null
                                commandParameter: remoteRow.row.name
                                toolTip: "Change the name or URL"
                                accessibleName: "Change remote"
                                iconKind: "edit"
                                iconSize: Theme.sync.remoteButtonIconSize
                            }
                            IconButton {
                                objectName: "RemoveRemoteRowButton"
                                Layout.alignment: Qt.AlignVCenter
                                StyleClass.names: ["trash"]
                                command: remoteRow.owner !== null ? remoteRow.owner.beginRemoveCommand : null
                                commandParameter: remoteRow.row.name
                                toolTip: "Remove the remote"
                                accessibleName: "Remove remote"
                                iconKind: "trash"
                                iconSize: Theme.sync.remoteButtonIconSize
                            }
                        }
                    }
                }
            }
            DialogSeparator {}

            // Adding a remote.
            RemoteForm {
                id: addForm
                objectName: "AddRemotePanel"
                visible: dialog.viewModel !== null && dialog.viewModel.isAdding
                adding: true

                RowLayout {
                    Layout.fillWidth: true

                    CheckBox {
                        id: fetchAfter
                        objectName: "FetchAfterAddingBox"
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        text: "Fetch after adding"
                        checked: dialog.viewModel !== null && dialog.viewModel.fetchAfterAdding
                        onToggled: if (dialog.viewModel !== null)
                                       dialog.viewModel.fetchAfterAdding = fetchAfter.checked
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.blocks.messageFontSize

                        PlainToolTip {
                            shown: fetchAfter.hovered
                            control: fetchAfter
                            text: "Bring the new remote's branches in right after it is added"
                        }
                    }
                    PanelButton {
                        objectName: "AddRemoteButton"
                        StyleClass.names: ["accent"]
                        text: "Add remote"
                        command: dialog.viewModel !== null ? dialog.viewModel.addCommand : null
                    }
                }
            }

            // Changing a remote.
            RemoteForm {
                objectName: "EditRemotePanel"
                visible: dialog.viewModel !== null && dialog.viewModel.isEditing

                Row {
                    Layout.alignment: Qt.AlignRight
                    spacing: Theme.sync.blockSpacing

                    PanelButton {
                        objectName: "CancelEditRemoteButton"
                        text: "Cancel"
                        command: dialog.viewModel !== null ? dialog.viewModel.cancelCommand : null
                    }
                    PanelButton {
                        objectName: "SaveRemoteButton"
                        StyleClass.names: ["accent"]
                        text: "Save"
                        command: dialog.viewModel !== null ? dialog.viewModel.saveCommand : null
                    }
                }
            }

            // The question before removing a remote.
            ColumnLayout {
                objectName: "RemoveRemotePanel"
                Layout.fillWidth: true
                visible: dialog.viewModel !== null && dialog.viewModel.isRemoving
                spacing: Theme.sync.blockSpacing
                onVisibleChanged: if (visible && dialog.isOpen)
                                      cancelRemove.forceActiveFocus()

                PlainText {
                    text: "Remove this remote?"
                    font.pixelSize: Theme.sync.headingFontSize
                    font.weight: Theme.controls.semibold
                }
                PlainText {
                    objectName: "RemoteRemoval"
                    Layout.fillWidth: true
                    text: dialog.viewModel !== null ? dialog.viewModel.removal : ""
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.blocks.messageFontSize
                }
                Row {
                    Layout.alignment: Qt.AlignRight
                    spacing: Theme.sync.blockSpacing

                    PanelButton {
                        id: cancelRemove
                        objectName: "CancelRemoveRemoteButton"
                        text: "Cancel"
                        command: dialog.viewModel !== null ? dialog.viewModel.cancelCommand : null
                    }
                    PanelButton {
                        objectName: "RemoveRemoteButton"
                        StyleClass.names: ["danger"]
                        text: "Remove"
                        command: dialog.viewModel !== null ? dialog.viewModel.confirmRemoveCommand : null
                    }
                }
            }
            FailureLine {
                objectName: "RemotesMessage"
                text: dialog.viewModel !== null ? dialog.viewModel.message : ""
                font.pixelSize: Theme.blocks.messageFontSize
            }
        }
    }

    footer: Row {
        CommandButton {
            objectName: "CloseRemotesButton"
            text: "Close"
            command: dialog.viewModel !== null ? dialog.viewModel.closeCommand : null
            leftPadding: Theme.sync.closePaddingH
            rightPadding: Theme.sync.closePaddingH
            topPadding: Theme.sync.closePaddingV
            bottomPadding: Theme.sync.closePaddingV
        }
    }

    // A button of a panel's row.
    component PanelButton: CommandButton {
        leftPadding: Theme.sync.buttonPaddingH
        rightPadding: Theme.sync.buttonPaddingH
        topPadding: Theme.sync.buttonPaddingV
        bottomPadding: Theme.sync.buttonPaddingV
    }

    // A box of the remote form, in the dialog's text size: Enter runs the form's command.
    component RemoteField: TextField {
        id: field

        property Command enterCommand: null

        font.family: Theme.controls.fontFamily
        font.pixelSize: Theme.blocks.messageFontSize
        Keys.onReturnPressed: dialog.run(field.enterCommand)
        Keys.onEnterPressed: dialog.run(field.enterCommand)
    }

    // A remote's name and address as the add panel (adding) or the change panel edits them: the panel's heading, the
    // two boxes (Enter adds or saves), the refusal of the last try; the panel's own row follows. The panel that shows
    // takes the focus from the one that went, so the keys stay in the dialog.
    component RemoteForm: ColumnLayout {
        id: form

        property bool adding: false
        readonly property RemoteSettingsViewModel owner: dialog.viewModel
        readonly property Command enterCommand: form.owner === null ? null
                                                : form.adding ? form.owner.addCommand : form.owner.saveCommand
        readonly property alias nameEditor: nameField

        Layout.fillWidth: true
        spacing: Theme.sync.blockSpacing
        onVisibleChanged: if (visible && dialog.isOpen)
                              nameField.forceActiveFocus()

        PlainText {
            text: form.adding ? "Add a remote" : "Change remote"
            font.pixelSize: Theme.sync.headingFontSize
            font.weight: Theme.controls.semibold
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.sync.blockSpacing

            RemoteField {
                id: nameField
                objectName: form.adding ? "NewRemoteNameEditor" : "EditRemoteNameEditor"
                Layout.preferredWidth: Theme.sync.nameColumnWidth
                text: form.owner === null ? "" : form.adding ? form.owner.newName : form.owner.editName
                onTextEdited: {
                    if (form.owner === null)
                        return;
                    if (form.adding)
                        form.owner.newName = nameField.text;
                    else
                        form.owner.editName = nameField.text;
                }
                placeholderText: form.adding ? "Name, e.g. upstream" : ""
                maximumLength: 255
                Accessible.name: form.adding ? "New remote name" : "Remote name"
                enterCommand: form.enterCommand
            }
            RemoteField {
                id: urlField
                objectName: form.adding ? "NewRemoteUrlEditor" : "EditRemoteUrlEditor"
                Layout.fillWidth: true
                text: form.owner === null ? "" : form.adding ? form.owner.newUrl : form.owner.editUrl
                onTextEdited: {
                    if (form.owner === null)
                        return;
                    if (form.adding)
                        form.owner.newUrl = urlField.text;
                    else
                        form.owner.editUrl = urlField.text;
                }
                placeholderText: form.adding ? "URL or path" : ""
                maximumLength: 4096
                Accessible.name: form.adding ? "New remote URL" : "Remote URL"
                enterCommand: form.enterCommand
            }
        }
        MessageLine {
            objectName: form.adding ? "AddRemoteError" : "EditRemoteError"
            text: form.owner === null ? "" : form.adding ? form.owner.addError : form.owner.editError
            font.pixelSize: Theme.blocks.messageFontSize
            color: Theme.warningTextBrush
        }
    }
}
