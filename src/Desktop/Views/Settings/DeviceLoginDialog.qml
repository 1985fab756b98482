pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// Open while a GitHub device sign-in holds a code: the code to enter on GitHub's page, the page in the browser, the
// code on the clipboard; closing cancels the sign-in.
DialogHost {
    id: dialog

    property AccountsViewModel accounts: null

    isOpen: dialog.accounts !== null && dialog.accounts.login.hasCode
    closeCommand: dialog.accounts !== null ? dialog.accounts.cancelCommand : null
    title: "Sign in to GitHub"
    subtitle: "Approve Orvo's access on GitHub's page."
    icon: "github"
    iconColor: Theme.accentBrush
    plateColor: Theme.accentTintBrush

    content: Column {
        spacing: Theme.settings.dialogSpacing

        Rectangle {
            objectName: "DeviceLoginSeparator"
            width: parent.width
            height: Theme.blocks.separatorWidth
            color: Theme.dividerBrush
        }
        Column {
            width: parent.width
            spacing: Theme.settings.deviceSectionSpacing

            PlainText {
                objectName: "DeviceCodeCaption"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Enter this code on GitHub"
                font.weight: Font.DemiBold
            }
            TextEdit {
                id: code

                objectName: "DeviceCode"
                width: parent.width
                horizontalAlignment: TextEdit.AlignHCenter
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                text: dialog.accounts !== null ? dialog.accounts.login.userCode : ""
                font.family: Theme.settings.deviceCodeFontFamily
                font.pixelSize: Theme.settings.deviceCodeFontSize
                color: Theme.textBrush
            }
            Row {
                objectName: "DeviceLoginButtons"
                anchors.right: parent.right
                spacing: Theme.settings.deviceButtonSpacing

                CommandButton {
                    objectName: "OpenDevicePageButton"
                    leftPadding: Theme.settings.deviceButtonPaddingH
                    rightPadding: Theme.settings.deviceButtonPaddingH
                    topPadding: Theme.settings.deviceButtonPaddingV
                    bottomPadding: Theme.settings.deviceButtonPaddingV
                    text: "Open in browser"
                    command: dialog.accounts !== null ? dialog.accounts.openDevicePageCommand : null
                }
                Button {
                    objectName: "CopyDeviceCodeButton"
                    leftPadding: Theme.settings.deviceButtonPaddingH
                    rightPadding: Theme.settings.deviceButtonPaddingH
                    topPadding: Theme.settings.deviceButtonPaddingV
                    bottomPadding: Theme.settings.deviceButtonPaddingV
                    text: "Copy"
                    StyleClass.names: ["accent"]
                    onClicked: {
                        code.selectAll();
                        code.copy();
                        code.deselect();
                    }
                }
            }
        }
        ProgressBar {
            objectName: "DeviceLoginProgress"
            width: parent.width
            StyleClass.names: ["thin"]
            indeterminate: true
        }
    }
}
