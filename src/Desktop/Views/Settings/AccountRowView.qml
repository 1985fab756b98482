pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// One signed-in account of a provider card: its name and host, where its token lives, when its identity was
// checked, and Check and Remove (asking to confirm first, Check staying); the GitLab card adds "Replace token".
Item {
    id: entry

    required property accountRow row
    property AccountsViewModel accounts: null
    property bool offersReplace: false

    implicitHeight: layout.implicitHeight + 2 * Theme.settings.accountRowPadding
    width: parent !== null ? parent.width : 0

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Theme.settings.accountRowLineWidth
        color: Theme.settingsLine
    }

    RowLayout {
        id: layout

        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: Theme.settings.accountRowSpacing

        Column {
            Layout.fillWidth: true
            spacing: Theme.settings.accountTextSpacing

            SettingsText {
                objectName: "AccountDisplay"
                width: parent.width
                text: entry.row.display
                font.weight: Font.DemiBold
            }
            SettingsText {
                width: parent.width
                muted: true
                text: entry.row.storageText
            }
            SettingsText {
                width: parent.width
                muted: true
                text: entry.row.identityText
            }
        }
        CommandButton {
            objectName: "ReplaceTokenButton"
            visible: entry.offersReplace
            text: "Replace token"
            command: entry.accounts !== null ? entry.accounts.replaceTokenCommand : null
            commandParameter: entry.row.account
        }
        CommandButton {
            objectName: "VerifyAccountButton"
            text: "Check connection"
            command: entry.accounts !== null ? entry.accounts.verifyAccountCommand : null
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
