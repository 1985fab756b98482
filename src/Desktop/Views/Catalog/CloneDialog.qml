pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The clone dialog: which hosted repository is cloned, the target folder (typed or picked as its parent), whether to
// open the clone afterwards and to fetch its submodules, and the progress, status sentence and failure details. While
// a clone runs the fields are disabled and Cancel, Escape and the close button ask the clone to stop; otherwise they
// close the dialog. Its data context is the catalog page's clone view model; every text is plain.
DialogHost {
    id: dialog

    property CloneViewModel viewModel: null
    readonly property bool cloning: dialog.viewModel !== null && dialog.viewModel.state.isCloning
    readonly property bool editable: dialog.viewModel !== null && dialog.viewModel.canEditClone

    isOpen: dialog.viewModel !== null && dialog.viewModel.isCloneDialogOpen
    closeCommand: dialog.viewModel !== null ? dialog.viewModel.cancelCloneCommand : null
    dialogWidth: Theme.dialogs.cloneWidth
    title: "Clone repository"
    FocusOnOpen.target: dialog.openingFocus
    // A running clone disables the field that had the focus: the dialog keeps it, so Escape still asks the clone to
    // stop.
    onCloningChanged: {
        if (dialog.cloning && dialog.isOpen)
            dialog.forceActiveFocus();
    }

    // The body, made when the dialog first opens.
    lazyContent: Component {
        DialogBody {
            Component.onCompleted: dialog.openingFocus = targetEditor

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.dialogs.cloneSourceSpacing

                Rectangle {
                    implicitWidth: Theme.dialogs.cloneSourceSize
                    implicitHeight: Theme.dialogs.cloneSourceSize
                    radius: Theme.dialogs.cloneSourceSize / 2
                    color: Theme.selectedBrush

                    LineIcon {
                        objectName: "CloneSourceIcon"
                        anchors.centerIn: parent
                        width: Theme.dialogs.cloneSourceIconSize
                        height: Theme.dialogs.cloneSourceIconSize
                        kind: dialog.viewModel !== null && dialog.viewModel.cloneSource !== null
                              ? dialog.viewModel.cloneSource.providerIconKind : ""
                        foreground: Theme.textBrush
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: Theme.dialogs.cloneTitleSpacing

                    PlainText {
                        objectName: "CloneTitleText"
                        Layout.fillWidth: true
                        text: dialog.viewModel !== null ? dialog.viewModel.cloneTitle : ""
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.dialogs.cloneTitleFontSize
                        font.weight: Font.DemiBold
                    }
                    PlainText {
                        objectName: "CloneSubtitleText"
                        Layout.fillWidth: true
                        text: dialog.viewModel !== null ? dialog.viewModel.cloneSubtitle : ""
                    }
                }
            }
            DialogSeparator {}
            PlainText {
                text: "Local folder"
                font.pixelSize: Theme.dialogs.fieldFontSize
                font.weight: Font.DemiBold
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.dialogs.cloneFieldSpacing

                TextField {
                    id: targetEditor
                    objectName: "CloneTargetEditor"
                    Layout.fillWidth: true
                    text: dialog.viewModel !== null ? dialog.viewModel.cloneTarget : ""
                    enabled: dialog.editable
                    font.pixelSize: Theme.blocks.messageFontSize
                    maximumLength: 4096
                    Accessible.name: "Clone target folder"
                    onTextEdited: {
                        if (dialog.viewModel !== null)
                            dialog.viewModel.cloneTarget = targetEditor.text;
                    }
                }
                CommandButton {
                    objectName: "PickCloneFolderButton"
                    command: dialog.viewModel !== null ? dialog.viewModel.pickCloneFolderCommand : null
                    enabled: dialog.editable && command !== null && command.enabled
                    leftPadding: Theme.dialogs.clonePickPaddingH
                    rightPadding: Theme.dialogs.clonePickPaddingH
                    topPadding: Theme.dialogs.clonePickPaddingV
                    bottomPadding: Theme.dialogs.clonePickPaddingV
                    toolTip: "Choose the parent folder"
                    accessibleName: "Choose the parent folder"
                    contentItem: LineIcon {
                        implicitWidth: Theme.dialogs.clonePickIconSize
                        implicitHeight: Theme.dialogs.clonePickIconSize
                        kind: "folder"
                        foreground: Theme.textBrush
                    }
                }
            }
            PlainText {
                Layout.fillWidth: true
                text: "The repository will be cloned to this folder."
            }
            CheckBox {
                objectName: "CloneOpenAfterBox"
                text: "Open repository after cloning"
                checked: dialog.viewModel !== null && dialog.viewModel.cloneOpenAfter
                enabled: dialog.editable
                font.pixelSize: Theme.blocks.messageFontSize
                onToggled: {
                    if (dialog.viewModel !== null)
                        dialog.viewModel.cloneOpenAfter = checked;
                }
            }
            CheckBox {
                objectName: "CloneSubmodulesBox"
                text: "Clone submodules too"
                checked: dialog.viewModel !== null && dialog.viewModel.cloneSubmodules
                enabled: dialog.editable
                font.pixelSize: Theme.blocks.messageFontSize
                onToggled: {
                    if (dialog.viewModel !== null)
                        dialog.viewModel.cloneSubmodules = checked;
                }
            }
            ProgressBar {
                objectName: "CloneProgress"
                Layout.fillWidth: true
                StyleClass.names: ["thin"]
                indeterminate: true
                visible: dialog.cloning
            }
            PlainText {
                objectName: "CloneStatusText"
                Layout.fillWidth: true
                text: dialog.viewModel !== null ? dialog.viewModel.cloneStatus : ""
                visible: dialog.viewModel !== null && dialog.viewModel.hasCloneStatus
                wrapMode: Text.Wrap
                font.pixelSize: Theme.blocks.messageFontSize
            }
            OutputBox {
                objectName: "CloneDetailsBox"
                visible: dialog.viewModel !== null && dialog.viewModel.hasCloneDetails
                maxHeight: Theme.dialogs.cloneDetailsHeight
                textName: "CloneDetailsText"
                output: dialog.viewModel !== null ? dialog.viewModel.cloneDetails : ""
                fontSize: Theme.dialogs.cloneDetailsFontSize
            }
        }
    }

    footer: Row {
        spacing: Theme.blocks.footerSpacing

        FooterButton {
            objectName: "CancelCloneButton"
            text: "Cancel"
            visible: !dialog.cloning
            command: dialog.viewModel !== null ? dialog.viewModel.cancelCloneCommand : null
        }
        FooterButton {
            objectName: "CancelRunningCloneButton"
            text: "Cancel"
            visible: dialog.cloning
            command: dialog.viewModel !== null ? dialog.viewModel.cancelCloneCommand : null
        }
        FooterButton {
            objectName: "ConfirmCloneButton"
            text: "Clone"
            StyleClass.names: ["action", "accent"]
            command: dialog.viewModel !== null ? dialog.viewModel.confirmCloneCommand : null
            leftPadding: Theme.dialogs.cloneConfirmPaddingH
            rightPadding: Theme.dialogs.cloneConfirmPaddingH
        }
    }
}
