pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// The right end of the tool bar strip: Terminal, while a repository is open and its workspace shown, and "More", whose
// menu holds Remotes and Repository details (while a repository's workspace is shown) and Settings. Its data
// context is the shell view model.
Row {
    id: bar

    property ShellViewModel shell: null

    spacing: Theme.toolbar.actionsSpacing

    CommandButton {
        objectName: "TerminalButton"
        anchors.verticalCenter: parent.verticalCenter
        StyleClass.names: ["tool"]
        text: "Terminal"
        visible: bar.shell !== null && bar.shell.showsRepositoryActions
        command: bar.shell !== null ? bar.shell.openTerminalCommand : null
        toolTip: "Open a terminal in the repository folder"
        accessibleName: "Terminal"
        font.family: Theme.controls.fontFamily

        contentItem: LineIconLabel {
            spacing: Theme.toolbar.actionsContentSpacing
            iconSize: Theme.toolbar.actionsIconSize
            iconOffset: Theme.toolbar.terminalIconOffset
            iconKind: "terminal"
            label: "Terminal"
        }
    }

    Button {
        id: moreButton

        objectName: "MoreButton"
        anchors.verticalCenter: parent.verticalCenter
        StyleClass.names: ["tool"]
        text: "More"
        Accessible.name: "More"
        hoverEnabled: true
        font.family: Theme.controls.fontFamily
        onClicked: moreMenu.popup(moreButton, moreButton.width - moreMenu.width, moreButton.height)

        contentItem: LineIconLabel {
            spacing: Theme.toolbar.actionsContentSpacing
            iconSize: Theme.toolbar.actionsIconSize
            iconKind: "more"
            label: "More"
        }

        PlainToolTip {
            objectName: "MoreButtonToolTip"
            shown: moreButton.hovered && !moreMenu.visible
            control: moreButton
            text: "More actions and settings"
        }

        Menu {
            id: moreMenu

            objectName: "MoreMenu"
            StyleClass.names: ["actions"]
            PopupPlacement.anchor: moreButton

            RowMenuItem {
                objectName: "RemotesMenuItem"
                text: "Remotes"
                iconKind: "cloud"
                visible: bar.shell !== null && bar.shell.showsRepositoryActions
                command: bar.shell !== null && bar.shell.dialogs.remoteSettings !== null
                    ? bar.shell.dialogs.remoteSettings.openCommand : null
            }
            RowMenuItem {
                objectName: "RepositoryDetailsMenuItem"
                text: "Repository details"
                iconKind: "info"
                visible: bar.shell !== null && bar.shell.showsRepositoryActions
                command: bar.shell !== null && bar.shell.dialogs.repositoryDetails !== null
                    ? bar.shell.dialogs.repositoryDetails.openCommand : null
            }
            MenuSeparator {
                objectName: "MoreMenuSeparator"
                visible: bar.shell !== null && bar.shell.showsRepositoryActions
                height: visible ? implicitHeight : 0
            }
            RowMenuItem {
                id: settingsItem

                readonly property Command settings: bar.shell !== null && bar.shell.catalog !== null
                    ? bar.shell.catalog.requestSettingsCommand : null

                objectName: "SettingsMenuItem"
                text: "Settings"
                iconKind: "settings"
                hoverEnabled: true
                // Run here rather than by the item: More takes the focus first, so that it has it back once the
                // settings window closes.
                enabled: settingsItem.settings !== null && settingsItem.settings.enabled
                onTriggered: {
                    moreButton.forceActiveFocus(Qt.PopupFocusReason);
                    if (settingsItem.settings !== null)
                        settingsItem.settings.execute();
                }

                PlainToolTip {
                    objectName: "SettingsMenuItemToolTip"
                    shown: settingsItem.hovered
                    control: settingsItem
                    text: "Settings (Ctrl+,)"
                }
            }
        }
    }
}
