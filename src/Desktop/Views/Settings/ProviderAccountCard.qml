pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// A provider's card of the Integrations section: its name, the line under it, the add-account button and one row per
// signed-in account of that provider.
SettingsCard {
    id: card

    property AccountsViewModel accounts: null
    property string heading: ""
    property string note: ""
    property Command addCommand: null
    property string addButtonName: ""
    // The GitLab card: its accounts, and "Replace token" on each; else the GitHub card.
    property bool isGitLab: false

    RowLayout {
        width: parent.width
        spacing: Theme.settings.providerSpacing

        // GitLab's logo, drawn on a 30 by 30 grid scaled to fit; the GitHub card has no mark of its own.
        Canvas {
            id: logo

            readonly property color fill: Theme.gitLabLogoBrush

            objectName: "GitLabLogo"
            visible: card.isGitLab
            Layout.preferredWidth: Theme.settings.logoSize
            Layout.preferredHeight: Theme.settings.logoSize
            Layout.alignment: Qt.AlignVCenter
            onFillChanged: logo.requestPaint()

            onPaint: {
                const context = logo.getContext("2d");
                context.reset();
                const scale = Math.min(logo.width, logo.height) / 30;
                context.scale(scale, scale);
                context.fillStyle = logo.fill;
                context.beginPath();
                context.moveTo(2, 2);
                context.lineTo(8, 10);
                context.lineTo(22, 10);
                context.lineTo(28, 2);
                context.lineTo(30, 18);
                context.lineTo(15, 29);
                context.lineTo(0, 18);
                context.closePath();
                context.fill();
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: Theme.settings.providerHeadingSpacing

            SettingsText {
                width: parent.width
                text: card.heading
                font.pixelSize: Theme.settings.providerTitleFontSize
                font.weight: Font.DemiBold
            }
            SettingsText {
                width: parent.width
                muted: true
                text: card.note
            }
        }
        CommandButton {
            objectName: card.addButtonName
            text: "Add account  +"
            command: card.addCommand
        }
    }
    Column {
        width: parent.width

        Repeater {
            model: card.accounts === null ? null : card.isGitLab ? card.accounts.gitLabAccounts
                                                                : card.accounts.gitHubAccounts

            delegate: AccountRowView {
                accounts: card.accounts
                offersReplace: card.isGitLab
            }
        }
    }
}
