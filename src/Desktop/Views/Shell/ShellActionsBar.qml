import QtQuick
import Orvo

// The right end of the tool bar strip: Terminal, while a repository is open and its workspace shown. Its data context
// is the shell view model. The "More" menu joins with its entries' view models (remotes, repository details,
// settings).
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
}
