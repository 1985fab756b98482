pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// What the file status view shows while no repository is open: it offers the open command the file status page
// hands out.
Item {
    id: pane

    property Command openCommand: null

    Column {
        anchors.centerIn: parent
        width: Math.min(Theme.shell.welcomeMaxWidth, pane.width - 2 * Theme.shell.welcomeMargin)
        spacing: Theme.shell.welcomeSpacing

        PlainText {
            width: parent.width
            text: "A clear view of your changes"
            font.pixelSize: Theme.shell.welcomeTitleFontSize
            font.weight: Theme.controls.semibold
            wrapMode: Text.Wrap
        }
        PlainText {
            width: parent.width
            text: "Open an existing Git repository to see your branch, staged files and working tree changes."
            wrapMode: Text.Wrap
            opacity: Theme.shell.welcomeTextOpacity
            font.pixelSize: Theme.shell.welcomeTextFontSize
            lineHeight: Theme.shell.welcomeTextLineHeight
            lineHeightMode: Text.FixedHeight
        }
        Item {
            width: parent.width
            height: openButton.implicitHeight + Theme.shell.welcomeButtonMargin

            Button {
                id: openButton
                objectName: "WelcomeOpenButton"
                y: Theme.shell.welcomeButtonMargin
                text: "Open repository…"
                enabled: pane.openCommand !== null && pane.openCommand.enabled
                onClicked: pane.openCommand.execute()
            }
        }
        PlainText {
            text: "Local files · no account required"
            font.pixelSize: Theme.shell.welcomeNoteFontSize
            opacity: Theme.shell.welcomeNoteOpacity
        }
    }
}
