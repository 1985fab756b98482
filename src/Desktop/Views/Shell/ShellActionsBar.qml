import QtQuick
import Orvo

// The right end of the tool bar strip: Terminal, while a repository is open and its workspace shown, and "More", whose
// menu holds the repository details (while Terminal shows) and Settings (always). Its data context is the shell view
// model. The remotes entry joins the menu with its view model.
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

        contentItem: Row {
            spacing: Theme.toolbar.actionsContentSpacing

            LineIcon {
                anchors.verticalCenter: parent.verticalCenter
                // Drawn a pixel higher, as its line sits low in its square.
                anchors.verticalCenterOffset: -1
                width: Theme.toolbar.actionsIconSize
                height: Theme.toolbar.actionsIconSize
                kind: "terminal"
                foreground: Theme.textBrush
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Terminal"
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily
                color: Theme.textBrush
            }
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

        contentItem: Row {
            spacing: Theme.toolbar.actionsContentSpacing

            LineIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.toolbar.actionsIconSize
                height: Theme.toolbar.actionsIconSize
                kind: "more"
                foreground: Theme.textBrush
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "More"
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily
                color: Theme.textBrush
            }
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

            RowMenuItem {
                objectName: "RepositoryDetailsMenuItem"
                text: "Repository details"
                iconKind: "info"
                visible: bar.shell !== null && bar.shell.showsRepositoryActions
                command: bar.shell !== null && bar.shell.repositoryDetails !== null
                    ? bar.shell.repositoryDetails.openCommand : null
            }
            MenuSeparator {
                visible: bar.shell !== null && bar.shell.showsRepositoryActions
                height: visible ? implicitHeight : 0
            }
            RowMenuItem {
                id: settingsItem

                objectName: "SettingsMenuItem"
                text: "Settings"
                iconKind: "settings"
                hoverEnabled: true
                command: bar.shell !== null && bar.shell.catalog !== null ? bar.shell.catalog.requestSettingsCommand : null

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
