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
        width: Math.min(450, pane.width - 50)
        spacing: 14

        Text {
            width: parent.width
            text: "A clear view of your changes"
            textFormat: Text.PlainText
            font.pixelSize: 25
            font.weight: 600
            wrapMode: Text.Wrap
            color: Theme.textBrush
        }
        Text {
            width: parent.width
            text: "Open an existing Git repository to see your branch, staged files and working tree changes."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            opacity: 0.6
            font.pixelSize: 13
            lineHeight: 21
            lineHeightMode: Text.FixedHeight
            color: Theme.textBrush
        }
        Item {
            width: parent.width
            height: openButton.implicitHeight + 8

            Button {
                id: openButton
                objectName: "WelcomeOpenButton"
                y: 8
                text: "Open repository…"
                enabled: pane.openCommand !== null && pane.openCommand.enabled
                onClicked: pane.openCommand.execute()
            }
        }
        Text {
            text: "Local files · no account required"
            textFormat: Text.PlainText
            font.pixelSize: 11
            opacity: 0.45
            color: Theme.textBrush
        }
    }
}
