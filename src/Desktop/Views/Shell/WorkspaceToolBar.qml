import QtQuick
import QtQuick.Controls
import Orvo

// The tool bar of an open repository's workspace: Open (the repository list), Refresh and Close. Its data context is
// the shell view model. The synchronisation, merge and stash buttons join with their view models.
Row {
    id: bar

    property ShellViewModel shell: null

    spacing: 2

    component ShellToolButton: ToolButton {
        property Command command: null
        property string tip

        enabled: command !== null && command.enabled
        onClicked: command.execute()
        palette.buttonText: Theme.text
        ToolTip.visible: hovered
        ToolTip.text: tip
    }

    ShellToolButton {
        objectName: "OpenButton"
        text: "Open"
        command: bar.shell !== null ? bar.shell.openCommand : null
        tip: "Open (Ctrl+O)"
        Accessible.name: "Open"
    }
    ShellToolButton {
        objectName: "RefreshButton"
        text: "Refresh"
        command: bar.shell !== null ? bar.shell.refreshCommand : null
        tip: "Refresh (F5)"
        Accessible.name: "Refresh"
    }
    ShellToolButton {
        objectName: "CloseButton"
        text: "Close"
        command: bar.shell !== null ? bar.shell.closeRepositoryCommand : null
        tip: "Close (Ctrl+W)"
        Accessible.name: "Close"
    }
}
