import QtQuick
import Orvo

// The tool bar of an open repository's workspace: Open (the repository list), Refresh and Close. Its data context is
// the shell view model. The synchronisation, merge and stash buttons join with their view models.
Row {
    id: bar

    property ShellViewModel shell: null

    spacing: Theme.toolbar.barSpacing

    ToolButton {
        objectName: "OpenButton"
        kind: "open"
        text: "Open"
        command: bar.shell !== null ? bar.shell.openCommand : null
        toolTip: "Open (Ctrl+O)"
        accessibleName: "Open"
    }
    ToolButton {
        objectName: "RefreshButton"
        kind: "refresh"
        text: "Refresh"
        command: bar.shell !== null ? bar.shell.refreshCommand : null
        toolTip: "Refresh (F5)"
        accessibleName: "Refresh"
    }
    ToolButton {
        objectName: "CloseButton"
        kind: "close"
        text: "Close"
        command: bar.shell !== null ? bar.shell.closeRepositoryCommand : null
        toolTip: "Close (Ctrl+W)"
        accessibleName: "Close"
    }
}
