import QtQuick
import QtQuick.Controls
import Orvo

// The right end of the tool bar strip: Terminal, while a repository is open and its workspace shown. Its data context
// is the shell view model. The "More" menu joins with its entries' view models (remotes, repository details,
// settings).
Row {
    id: bar

    property ShellViewModel shell: null

    spacing: 10

    ToolButton {
        objectName: "TerminalButton"
        anchors.verticalCenter: parent.verticalCenter
        text: "Terminal"
        visible: bar.shell !== null && bar.shell.showsRepositoryActions
        enabled: bar.shell !== null && bar.shell.openTerminalCommand.enabled
        onClicked: bar.shell.openTerminalCommand.execute()
        palette.buttonText: Theme.text
        ToolTip.visible: hovered
        ToolTip.text: "Open a terminal in the repository folder"
        Accessible.name: "Terminal"
    }
}
