pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// One signed-in account of a provider card, under a line: its name and host, where its token lives, when its
// identity was checked, and under those lines the row's buttons: "Check connection" at the left; at the right
// "Replace token" (the GitLab card's rows) and "Remove", or "Cancel" and "Confirm" while the removal waits to be
// confirmed.
Item {
    id: entry

    required property accountRow row
    property AccountsViewModel accounts: null
    property bool offersReplace: false

    implicitHeight: layout.implicitHeight + Theme.settings.accountRowPadding
    width: parent !== null ? parent.width : 0

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Theme.settings.accountRowLineWidth
        color: Theme.settingsLine
    }

    Column {
        id: layout

        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: Theme.settings.accountRowPadding }
        spacing: Theme.settings.accountTextSpacing

        SettingsText {
            objectName: "AccountDisplay"
            width: parent.width
            text: entry.row.display
            font.weight: Font.DemiBold
        }
        SettingsText {
            objectName: "AccountStorage"
            width: parent.width
            muted: true
            text: entry.row.storageText
        }
        SettingsText {
            objectName: "AccountIdentity"
            width: parent.width
            muted: true
            text: entry.row.identityText
        }
        // The action grid: the check at the left, the row's other buttons at the right.
        Item {
            width: parent.width
            implicitHeight: actions.implicitHeight + Theme.settings.accountActionsMarginTop

            RowLayout {
                id: actions

                objectName: "AccountActions"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                spacing: 0

                CommandButton {
                    objectName: "VerifyAccountButton"
                    text: "Check connection"
                    command: entry.accounts !== null ? entry.accounts.verifyAccountCommand : null
                    commandParameter: entry.row.account
                }
                Item {
                    Layout.fillWidth: true
                }
                Row {
                    spacing: Theme.settings.accountRowSpacing

                    CommandButton {
                        objectName: "ReplaceTokenButton"
                        visible: entry.offersReplace
                        text: "Replace token"
                        command: entry.accounts !== null ? entry.accounts.replaceTokenCommand : null
                        commandParameter: entry.row.account
                    }
                    CommandButton {
                        objectName: "RemoveAccountButton"
                        visible: !entry.row.confirmsRemoval
                        text: "Remove"
                        command: entry.accounts !== null ? entry.accounts.requestRemovalCommand : null
                        commandParameter: entry.row.account
                    }
                    CommandButton {
                        objectName: "KeepAccountButton"
                        visible: entry.row.confirmsRemoval
                        text: "Cancel"
                        command: entry.accounts !== null ? entry.accounts.keepAccountCommand : null
                    }
                    CommandButton {
                        objectName: "ConfirmRemovalButton"
                        visible: entry.row.confirmsRemoval
                        text: "Confirm"
                        StyleClass.names: ["accent"]
                        command: entry.accounts !== null ? entry.accounts.confirmRemovalCommand : null
                    }
                }
            }
        }
    }
}
