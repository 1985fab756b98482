pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The publish dialog: the open repository, or its current branch, put on a remote. Provider mode creates a hosted
// repository under an account and one of its owners, address mode adds a remote by its address, branch mode pushes
// the branch into a branch of a remote the repository has. Below the mode's panel: the remote error, whether to push
// after publishing, the summary, the links between the modes, the progress and the failure with its details. While
// a publish runs the inputs are disabled and Cancel, Escape and the close button ask it to stop. Every text is plain.
DialogHost {
    id: dialog

    property PublishViewModel viewModel: null
    readonly property PublishDraft draft: dialog.viewModel !== null ? dialog.viewModel.draft : null
    readonly property PublishAccountsViewModel accounts: dialog.viewModel !== null ? dialog.viewModel.accounts : null
    readonly property bool editable: dialog.viewModel !== null && dialog.viewModel.canEditPublish

    function publish() {
        const command = dialog.viewModel !== null ? dialog.viewModel.publishCommand : null;
        if (command !== null && command.canExecute())
            command.execute();
    }

    isOpen: dialog.draft !== null && dialog.draft.isOpen
    closeCommand: dialog.viewModel !== null ? dialog.viewModel.cancelPublishCommand : null
    title: dialog.draft !== null ? dialog.draft.title : ""
    subtitle: dialog.draft !== null ? dialog.draft.subtitle : ""
    icon: "publish"
    iconSize: Theme.dialogs.publishIconSize
    iconColor: Theme.accentBrush
    plateColor: Theme.selectedBrush
    dialogWidth: Theme.dialogs.publishWidth

    component FieldLabel: PlainText {
        Layout.preferredWidth: Theme.dialogs.publishLabelWidth
        Layout.alignment: Qt.AlignVCenter
        StyleClass.names: ["field"]
        font.pixelSize: Theme.dialogs.fieldFontSize
        font.weight: Theme.controls.semibold
    }
    component Note: PlainText {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: Theme.dialogs.publishNoteFontSize
    }
    component Field: TextField {
        Layout.fillWidth: true
        font.family: Theme.controls.fontFamily
        font.pixelSize: Theme.dialogs.publishFieldFontSize
    }
    component Selector: ComboBox {
        id: selector
        Layout.fillWidth: true
        font.family: Theme.controls.fontFamily
        font.pixelSize: Theme.dialogs.publishFieldFontSize
        delegate: ItemDelegate {
            id: option
            required property string modelData
            required property int index
            width: option.ListView.view.width
            highlighted: option.ListView.isCurrentItem
            contentItem: PlainText {
                text: option.modelData
                elide: Text.ElideRight
                font.pixelSize: Theme.dialogs.publishFieldFontSize
            }
        }
        contentItem: PlainText {
            leftPadding: Theme.controls.buttonPaddingH
            rightPadding: selector.indicator.width
            text: selector.displayText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            font: selector.font
        }
    }
    component Choice: CommandButton {
        id: choice
        property bool active: false
        property string iconKind: ""
        property color iconColor: Theme.textBrush
        property real iconSize: Theme.dialogs.publishProviderIconSize
        property string label: ""
        // Equal shares of the row: both choices start from the same width and grow alike.
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        StyleClass.names: choice.active ? ["choice", "active"] : ["choice"]
        accessibleName: choice.label
        contentItem: LineIconLabel {
            spacing: Theme.dialogs.publishChoiceSpacing
            iconSize: choice.iconSize
            iconKind: choice.iconKind
            iconColor: choice.iconColor
            label: choice.label
            font.pixelSize: Theme.dialogs.choiceFontSize
        }
    }

    // The body, made when the dialog first opens.
    lazyContent: Component {
        ScrollView {
            objectName: "PublishBody"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(bodyStack.implicitHeight, Theme.dialogs.publishBodyMaxHeight)
            Layout.rightMargin: -Theme.dialogs.publishScrollGutter
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                id: bodyStack
                width: parent.width - Theme.dialogs.publishScrollGutter
                spacing: Theme.dialogs.publishSpacing

                GridLayout {
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: Theme.dialogs.publishChoiceSpacing
                    visible: dialog.draft !== null && dialog.draft.showModeSwitch

                    Choice {
                        objectName: "PublishProviderModeButton"
                        label: "Create on a provider"
                        active: dialog.draft !== null && dialog.draft.isProviderMode
                        command: dialog.viewModel !== null ? dialog.viewModel.usePublishProviderCommand : null
                        enabled: dialog.editable && command !== null && command.enabled
                    }
                    Choice {
                        objectName: "PublishUrlModeButton"
                        label: "Use existing remote URL"
                        active: dialog.draft !== null && dialog.draft.isUrlMode
                        command: dialog.viewModel !== null ? dialog.viewModel.usePublishUrlCommand : null
                        enabled: dialog.editable && command !== null && command.enabled
                    }
                }
                DialogSeparator {}

                // Provider mode.
                ColumnLayout {
                    objectName: "PublishProviderPanel"
                    Layout.fillWidth: true
                    spacing: Theme.dialogs.publishSpacing
                    visible: dialog.draft !== null && dialog.draft.isProviderMode
                    FocusOnOpen.target: nameEditor

                    Note {
                        objectName: "PublishEmptyMessage"
                        text: dialog.accounts !== null ? dialog.accounts.emptyMessage : ""
                        visible: dialog.accounts !== null && !dialog.accounts.hasAccounts
                        font.pixelSize: Theme.dialogs.publishFieldFontSize
                        color: Theme.textBrush
                    }
                    GridLayout {
                        Layout.fillWidth: true
                        columns: 2
                        rowSpacing: Theme.dialogs.publishSpacing
                        columnSpacing: Theme.dialogs.publishSpacing
                        visible: dialog.accounts !== null && dialog.accounts.hasAccounts

                        FieldLabel { text: "Provider" }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.dialogs.publishChoiceSpacing

                            Choice {
                                objectName: "PublishGitHubButton"
                                label: "GitHub"
                                iconKind: "github"
                                active: dialog.accounts !== null && dialog.accounts.isGitHub
                                command: dialog.viewModel !== null ? dialog.viewModel.choosePublishGitHubCommand : null
                                enabled: dialog.accounts !== null && dialog.accounts.hasGitHubAccounts
                                         && command !== null && command.enabled
                            }
                            Choice {
                                objectName: "PublishGitLabButton"
                                label: "GitLab"
                                iconKind: "gitlab"
                                iconColor: Theme.gitLabBrush
                                active: dialog.accounts !== null && dialog.accounts.isGitLab
                                command: dialog.viewModel !== null ? dialog.viewModel.choosePublishGitLabCommand : null
                                enabled: dialog.accounts !== null && dialog.accounts.hasGitLabAccounts
                                         && command !== null && command.enabled
                            }
                        }
                        FieldLabel { text: "Account" }
                        Selector {
                            objectName: "PublishAccountSelector"
                            enabled: dialog.editable
                            Accessible.name: "Account"
                            model: dialog.accounts !== null ? dialog.accounts.visible : []
                            currentIndex: dialog.accounts !== null ? dialog.accounts.selectedAccountIndex : -1
                            onActivated: (index) => {
                                if (dialog.accounts !== null)
                                    dialog.accounts.selectedAccountIndex = index;
                            }
                        }
                        FieldLabel {
                            text: "Owner"
                            visible: dialog.accounts !== null && dialog.accounts.hasOwnerChoice
                        }
                        Selector {
                            objectName: "PublishOwnerSelector"
                            enabled: dialog.editable
                            Accessible.name: "Owner"
                            visible: dialog.accounts !== null && dialog.accounts.hasOwnerChoice
                            model: dialog.accounts !== null ? dialog.accounts.owners : []
                            currentIndex: dialog.accounts !== null ? dialog.accounts.selectedOwnerIndex : -1
                            onActivated: (index) => {
                                if (dialog.accounts !== null)
                                    dialog.accounts.selectedOwnerIndex = index;
                            }
                        }
                        FieldLabel { text: "Repository name" }
                        Field {
                            id: nameEditor
                            objectName: "PublishNameEditor"
                            enabled: dialog.editable
                            Accessible.name: "Repository name"
                            maximumLength: 100
                            text: dialog.draft !== null ? dialog.draft.name : ""
                            onTextEdited: {
                                if (dialog.draft !== null)
                                    dialog.draft.name = text;
                            }
                            Keys.onReturnPressed: dialog.publish()
                            Keys.onEnterPressed: dialog.publish()
                        }
                        FieldLabel { text: "Visibility" }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.dialogs.publishChoiceSpacing

                            Choice {
                                objectName: "PublishPrivateButton"
                                label: "Private"
                                iconKind: "lock"
                                iconColor: Theme.accentBrush
                                iconSize: Theme.dialogs.publishVisibilityIconSize
                                active: dialog.draft !== null && dialog.draft.isPrivate
                                command: dialog.viewModel !== null ? dialog.viewModel.setPublishPrivateCommand : null
                                enabled: dialog.editable && command !== null && command.enabled
                            }
                            Choice {
                                objectName: "PublishPublicButton"
                                label: "Public"
                                iconKind: "globe"
                                iconSize: Theme.dialogs.publishVisibilityIconSize
                                active: dialog.draft !== null && dialog.draft.isPublic
                                command: dialog.viewModel !== null ? dialog.viewModel.setPublishPublicCommand : null
                                enabled: dialog.editable && command !== null && command.enabled
                            }
                        }
                        FieldLabel {
                            text: "Remote name"
                            visible: dialog.draft !== null && dialog.draft.showRemoteName
                        }
                        Field {
                            objectName: "PublishNewRemoteNameEditor"
                            enabled: dialog.editable
                            Accessible.name: "Remote name"
                            visible: dialog.draft !== null && dialog.draft.showRemoteName
                            maximumLength: 255
                            text: dialog.draft !== null ? dialog.draft.remoteName : ""
                            onTextEdited: {
                                if (dialog.draft !== null)
                                    dialog.draft.remoteName = text;
                            }
                        }
                    }
                    Note {
                        objectName: "PublishNameError"
                        text: dialog.draft !== null ? dialog.draft.nameError : ""
                        visible: dialog.draft !== null && dialog.draft.hasNameError
                        color: Theme.diffRemovedBrush
                    }
                    ThinProgressBar {
                        visible: dialog.accounts !== null && dialog.accounts.isBusy
                    }
                    Note {
                        objectName: "PublishAccountsMessage"
                        text: dialog.accounts !== null ? dialog.accounts.message : ""
                        visible: text !== ""
                        color: Theme.mutedBrush
                    }
                }

                // Address mode.
                ColumnLayout {
                    objectName: "PublishUrlPanel"
                    Layout.fillWidth: true
                    spacing: Theme.dialogs.publishSpacing
                    visible: dialog.draft !== null && dialog.draft.isUrlMode
                    FocusOnOpen.target: urlEditor

                    GridLayout {
                        Layout.fillWidth: true
                        columns: 2
                        rowSpacing: Theme.dialogs.publishSpacing
                        columnSpacing: Theme.dialogs.publishSpacing

                        FieldLabel { text: "Remote URL" }
                        Field {
                            id: urlEditor
                            objectName: "PublishUrlEditor"
                            enabled: dialog.editable
                            Accessible.name: "Remote URL"
                            placeholderText: "https://github.com/you/repository.git"
                            maximumLength: 2048
                            text: dialog.draft !== null ? dialog.draft.remoteUrl : ""
                            onTextEdited: {
                                if (dialog.draft !== null)
                                    dialog.draft.remoteUrl = text;
                            }
                            Keys.onReturnPressed: dialog.publish()
                            Keys.onEnterPressed: dialog.publish()
                        }
                        FieldLabel { text: "Remote name" }
                        Field {
                            objectName: "PublishRemoteNameEditor"
                            enabled: dialog.editable
                            Accessible.name: "Remote name"
                            maximumLength: 255
                            text: dialog.draft !== null ? dialog.draft.remoteName : ""
                            onTextEdited: {
                                if (dialog.draft !== null)
                                    dialog.draft.remoteName = text;
                            }
                        }
                        FieldLabel {
                            text: "Account"
                            visible: urlAccountSelector.visible
                        }
                        Selector {
                            id: urlAccountSelector
                            objectName: "PublishUrlAccountSelector"
                            enabled: dialog.editable
                            Accessible.name: "Account for this address"
                            visible: dialog.accounts !== null && dialog.accounts.urlAccounts !== null
                                     && dialog.accounts.urlAccounts.hasChoices
                            model: dialog.accounts !== null && dialog.accounts.urlAccounts !== null
                                   ? dialog.accounts.urlAccounts.items : []
                            currentIndex: dialog.accounts !== null && dialog.accounts.urlAccounts !== null
                                          ? dialog.accounts.urlAccounts.selectedIndex : -1
                            onActivated: (index) => {
                                if (dialog.accounts !== null && dialog.accounts.urlAccounts !== null)
                                    dialog.accounts.urlAccounts.selectedIndex = index;
                            }
                        }
                    }
                }

                // Branch mode.
                ColumnLayout {
                    objectName: "PublishBranchPanel"
                    Layout.fillWidth: true
                    spacing: Theme.dialogs.publishSpacing
                    visible: dialog.draft !== null && dialog.draft.isBranchMode
                    FocusOnOpen.target: remoteSelector

                    GridLayout {
                        Layout.fillWidth: true
                        columns: 2
                        rowSpacing: Theme.dialogs.publishSpacing
                        columnSpacing: Theme.dialogs.publishSpacing

                        FieldLabel { text: "Remote" }
                        Selector {
                            id: remoteSelector
                            objectName: "PublishRemoteSelector"
                            enabled: dialog.editable
                            Accessible.name: "Remote"
                            model: dialog.draft !== null ? dialog.draft.remoteNames : []
                            currentIndex: dialog.draft !== null ? dialog.draft.existingRemoteIndex : -1
                            onActivated: (index) => {
                                if (dialog.draft !== null)
                                    dialog.draft.existingRemoteIndex = index;
                            }
                        }
                        FieldLabel { text: "Remote branch" }
                        Selector {
                            objectName: "PublishTargetSelector"
                            enabled: dialog.editable
                            Accessible.name: "Remote branch"
                            model: dialog.draft !== null ? dialog.draft.targets.items : []
                            currentIndex: dialog.draft !== null ? dialog.draft.targets.selectedIndex : -1
                            onActivated: (index) => {
                                if (dialog.draft !== null)
                                    dialog.draft.targets.selectedIndex = index;
                            }
                        }
                    }
                    Note {
                        objectName: "PublishTargetWarning"
                        text: dialog.draft !== null ? dialog.draft.targets.warning : ""
                        visible: dialog.draft !== null && dialog.draft.targets.hasWarning
                        color: Theme.warningTextBrush
                    }
                }

                Note {
                    objectName: "PublishRemoteError"
                    text: dialog.draft !== null ? dialog.draft.remoteError : ""
                    visible: dialog.draft !== null && dialog.draft.hasRemoteError
                    color: Theme.diffRemovedBrush
                }
                CheckBox {
                    objectName: "PublishPushCheck"
                    text: dialog.viewModel !== null ? dialog.viewModel.pushLabel : ""
                    checked: dialog.draft !== null && dialog.draft.pushAfter
                    enabled: dialog.viewModel !== null && dialog.viewModel.canPush
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: Theme.dialogs.publishFieldFontSize
                    onToggled: {
                        if (dialog.draft !== null)
                            dialog.draft.pushAfter = checked;
                    }
                }
                Note {
                    objectName: "PublishSummary"
                    text: dialog.draft !== null ? dialog.draft.summary : ""
                    font.pixelSize: Theme.dialogs.publishFieldFontSize
                    color: Theme.mutedBrush
                }
                DialogSeparator {}
                CommandButton {
                    objectName: "PublishSwitchToUrlLink"
                    StyleClass.names: ["link"]
                    text: "Already created it? Use an existing remote URL"
                    visible: dialog.draft !== null && dialog.draft.isProviderMode
                    command: dialog.viewModel !== null ? dialog.viewModel.usePublishUrlCommand : null
                }
                CommandButton {
                    objectName: "PublishSwitchToProviderLink"
                    StyleClass.names: ["link"]
                    text: "Create it on GitHub or GitLab instead"
                    visible: dialog.draft !== null && dialog.draft.isUrlMode
                    command: dialog.viewModel !== null ? dialog.viewModel.usePublishProviderCommand : null
                }
                CommandButton {
                    objectName: "PublishCreateRepositoryLink"
                    StyleClass.names: ["link"]
                    text: "Create a new repository on GitHub or GitLab"
                    visible: dialog.draft !== null && dialog.draft.isBranchMode
                    command: dialog.viewModel !== null ? dialog.viewModel.usePublishProviderCommand : null
                }
                ThinProgressBar {
                    objectName: "PublishProgress"
                    visible: dialog.viewModel !== null && dialog.viewModel.isPublishing
                }
                FormNotice {
                    objectName: "PublishNotice"
                    Layout.fillWidth: true
                    form: dialog.draft
                    color: Theme.textBrush
                }
                OutputBox {
                    objectName: "PublishDetailsBox"
                    visible: dialog.viewModel !== null && dialog.viewModel.hasPublishDetails
                    maxHeight: Theme.dialogs.publishDetailsHeight
                    textName: "PublishDetailsText"
                    output: dialog.viewModel !== null ? dialog.viewModel.publishDetails : ""
                    fontSize: Theme.dialogs.publishNoteFontSize
                }
            }
        }
    }

    footer: Row {
        spacing: Theme.blocks.footerSpacing

        FooterButton {
            objectName: "CancelPublishButton"
            text: "Cancel"
            command: dialog.viewModel !== null ? dialog.viewModel.cancelPublishCommand : null
        }
        FooterButton {
            objectName: "ConfirmPublishButton"
            text: dialog.draft !== null ? dialog.draft.title : ""
            StyleClass.names: ["accent"]
            command: dialog.viewModel !== null ? dialog.viewModel.publishCommand : null
        }
    }
}
