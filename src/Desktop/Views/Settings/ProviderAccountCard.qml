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

        // The provider's mark in a column of its own, drawn to fill 30 by 30 and kept in proportion: GitHub's mark
        // (its 16 by 16 outline) in the text colour, GitLab's logo (on a 30 by 30 grid) in its own colour.
        Item {
            Layout.preferredWidth: Theme.settings.logoColumnWidth
            Layout.minimumWidth: Theme.settings.logoColumnWidth
            Layout.preferredHeight: Theme.settings.logoSize
            Layout.alignment: Qt.AlignVCenter

            Canvas {
                id: logo

                readonly property color fill: card.isGitLab ? Theme.gitLabLogoBrush : Theme.textBrush
                readonly property real grid: card.isGitLab ? Theme.settings.gitLabLogoGrid : Theme.settings.gitHubMarkGrid
                // GitHub's published mark on its 16 by 16 grid.
                readonly property string gitHubMark:
                    "M 8 0 c 4.42 0 8 3.58 8 8 a 8.013 8.013 0 0 1 -5.45 7.59 c -.4 .08 -.55 -.17 -.55 -.38 0 " +
                    "-.27 .01 -1.13 .01 -2.2 0 -.75 -.25 -1.23 -.54 -1.48 1.78 -.2 3.65 -.88 3.65 -3.95 0 -.88 " +
                    "-.31 -1.59 -.82 -2.15 .08 -.2 .36 -1.02 -.08 -2.12 0 0 -.67 -.22 -2.2 .82 -.64 -.18 -1.32 " +
                    "-.27 -2 -.27 -.68 0 -1.36 .09 -2 .27 -1.53 -1.03 -2.2 -.82 -2.2 -.82 -.44 1.1 -.16 1.92 -.08 " +
                    "2.12 -.51 .56 -.82 1.28 -.82 2.15 0 3.06 1.86 3.75 3.64 3.95 -.23 .2 -.44 .55 -.51 1.07 -.46 " +
                    ".21 -1.61 .55 -2.33 -.66 -.15 -.24 -.6 -.83 -1.23 -.82 -.67 .01 -.27 .38 .01 .53 .34 .19 .73 " +
                    ".9 .82 1.13 .16 .45 .68 1.31 2.69 .94 0 .67 .01 1.3 .01 1.49 0 .21 -.15 .45 -.55 .38 A 7.995 " +
                    "7.995 0 0 1 0 8 c 0 -4.42 3.58 -8 8 -8 Z"
                readonly property string outline: card.isGitLab ? "M 2 2 L 8 10 L 22 10 L 28 2 L 30 18 L 15 29 L 0 18 Z"
                                                                : logo.gitHubMark

                objectName: card.isGitLab ? "GitLabLogo" : "GitHubMark"
                anchors.centerIn: parent
                width: Theme.settings.logoSize
                height: Theme.settings.logoSize
                onFillChanged: logo.requestPaint()
                onOutlineChanged: logo.requestPaint()

                onPaint: {
                    const context = logo.getContext("2d");
                    context.reset();
                    const scale = Math.min(logo.width, logo.height) / logo.grid;
                    context.translate((logo.width - logo.grid * scale) / 2, (logo.height - logo.grid * scale) / 2);
                    context.scale(scale, scale);
                    context.fillStyle = logo.fill;
                    context.path = logo.outline;
                    context.fill();
                }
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
        spacing: Theme.settings.accountListSpacing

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
