pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// The GitLab entry: the server address and a personal access token, then Connect. The token goes from the masked
// box straight to the sign-in (the box is emptied first) and never through the view model; a failed sign-in leaves
// the entry open with the reason and an empty box.
DialogHost {
    id: dialog

    property AccountsViewModel accounts: null
    property SettingsWindowActions actions: null

    // Empties the token box (the window does it when it closes).
    function clearToken() {
        token.text = "";
    }

    isOpen: dialog.accounts !== null && dialog.accounts.showGitLabEntry
    closeCommand: dialog.accounts !== null ? dialog.accounts.cancelCommand : null
    title: "Add a GitLab account"
    subtitle: "gitlab.com or a self-managed server, with a personal access token."
    icon: "gitlab"
    iconColor: Theme.accentBrush
    plateColor: Theme.accentTintBrush
    FocusOnOpen.target: token

    // A field under its muted label.
    component LabelledField: Column {
        property alias label: caption.text

        width: parent.width
        spacing: Theme.settings.fieldSpacing

        SettingsText {
            id: caption
            width: parent.width
            muted: true
        }
    }

    content: Column {
        spacing: Theme.settings.dialogSpacing

        Rectangle {
            width: parent.width
            height: Theme.settings.dialogLineWidth
            color: Theme.dividerBrush
        }
        LabelledField {
            label: "Server address"

            TextField {
                objectName: "GitLabAddressEditor"
                width: parent.width
                enabled: dialog.accounts !== null && dialog.accounts.isIdle
                placeholderText: "https://gitlab.com"
                Accessible.name: "GitLab address"
                text: dialog.accounts !== null ? dialog.accounts.gitLabAddress : ""
                onTextEdited: {
                    if (dialog.accounts !== null)
                        dialog.accounts.gitLabAddress = text;
                }
            }
        }
        LabelledField {
            label: "Personal access token · read_user + write_repository (add api to create projects from Orvo)"

            TextField {
                id: token

                objectName: "GitLabTokenEditor"
                width: parent.width
                enabled: dialog.accounts !== null && dialog.accounts.isIdle
                echoMode: TextInput.Password
                passwordCharacter: "\u25CF"
                maximumLength: 1024
                placeholderText: "Paste your token"
                Accessible.name: "GitLab personal access token"
                Keys.onReturnPressed: connectButton.clicked()
            }
        }
        Button {
            id: connectButton

            objectName: "ConnectGitLabButton"
            anchors.right: parent.right
            leftPadding: Theme.settings.deviceButtonPaddingH
            rightPadding: Theme.settings.deviceButtonPaddingH
            topPadding: Theme.settings.deviceButtonPaddingV
            bottomPadding: Theme.settings.deviceButtonPaddingV
            text: "Connect GitLab"
            StyleClass.names: ["accent"]
            enabled: dialog.accounts !== null && dialog.accounts.isIdle
            onClicked: {
                if (dialog.actions !== null)
                    dialog.actions.connectGitLab(token);
            }
        }
        ProgressBar {
            objectName: "GitLabEntryProgress"
            width: parent.width
            StyleClass.names: ["thin"]
            indeterminate: true
            visible: dialog.accounts !== null && dialog.accounts.isBusy
        }
        SettingsText {
            objectName: "GitLabEntryStatus"
            width: parent.width
            muted: true
            text: dialog.accounts !== null ? dialog.accounts.status : ""
        }
    }
}
