import QtQuick
import Orvo

// The tool bar of an open repository's workspace: Open (the repository list), Refresh and Close. Its data context is
// the shell view model. The synchronisation and merge buttons join with their view models; Stash opens the stash
// dialog.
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
        objectName: "StashButton"
        kind: "stash"
        text: "Stash"
        command: bar.shell !== null && bar.shell.stash !== null ? bar.shell.stash.openStashCommand : null
        toolTip: "Stash changes (Ctrl+Shift+K)"
        accessibleName: "Stash"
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
