pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// One signed-in account of a provider card: its name and host, where its token lives, when its identity was
// checked, and Check and Remove (asking to confirm first, Check staying); the GitLab card adds "Replace token".
Item {
    id: row

    required property accountRow modelData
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
                text: row.modelData.display
                font.weight: Font.DemiBold
            }
            SettingsText {
                width: parent.width
                muted: true
                text: row.modelData.storageText
            }
            SettingsText {
                width: parent.width
                muted: true
                text: row.modelData.identityText
            }
        }
        CommandButton {
            objectName: "ReplaceTokenButton"
            visible: row.offersReplace
            text: "Replace token"
            command: row.accounts !== null ? row.accounts.replaceTokenCommand : null
            commandParameter: row.modelData.account
        }
        CommandButton {
            objectName: "VerifyAccountButton"
            text: "Check connection"
            command: row.accounts !== null ? row.accounts.verifyAccountCommand : null
            commandParameter: row.modelData.account
        }
        CommandButton {
            objectName: "RemoveAccountButton"
            visible: !row.modelData.confirmsRemoval
            text: "Remove"
            command: row.accounts !== null ? row.accounts.requestRemovalCommand : null
            commandParameter: row.modelData.account
        }
        CommandButton {
            objectName: "KeepAccountButton"
            visible: row.modelData.confirmsRemoval
            text: "Cancel"
            command: row.accounts !== null ? row.accounts.keepAccountCommand : null
        }
        CommandButton {
            objectName: "ConfirmRemovalButton"
            visible: row.modelData.confirmsRemoval
            text: "Confirm"
            StyleClass.names: ["accent"]
            command: row.accounts !== null ? row.accounts.confirmRemovalCommand : null
        }
    }
}
