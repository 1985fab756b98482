pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The tool bar of an open repository's workspace: Open (the repository list), Pull and Push of the sync panel
// (Publish takes Push's place while the branch has no home on a remote), Fetch, Merge (the dialog that merges or
// rebases branches), Refresh, Stash (the stash dialog) and Close. Its data context is the shell view model.
Row {
    id: bar

    property ShellViewModel shell: null
    readonly property SyncViewModel sync: bar.shell !== null ? bar.shell.sync : null
    readonly property PublishViewModel publish: bar.shell !== null ? bar.shell.publish : null

    spacing: Theme.toolbar.barSpacing

    ToolButton {
        objectName: "OpenButton"
        kind: "open"
        text: "Open"
        command: bar.shell !== null ? bar.shell.openCommand : null
        toolTip: "Open (Ctrl+O)"
        accessibleName: "Open"
    }
    // Pull's tip also shows while pulling is disabled, so the reason can be read.
    Item {
        visible: bar.sync !== null
        implicitWidth: pullButton.implicitWidth
        implicitHeight: pullButton.implicitHeight

        ToolButton {
            id: pullButton
            objectName: "PullButton"
            kind: "pull"
            text: bar.sync !== null ? bar.sync.pullLabel : "Pull"
            anchors.fill: parent
            pending: bar.sync !== null && bar.sync.suggestsPull
            command: bar.sync !== null ? bar.sync.pullCommand : null
            toolTip: bar.sync !== null ? bar.sync.pullTip : ""
            accessibleName: "Pull"
        }
        HoverHandler {
            id: pullHover
        }
        PlainToolTip {
            objectName: "PullButtonDisabledToolTip"
            shown: pullHover.hovered && !pullButton.enabled
            text: pullButton.toolTip
        }
    }
    ToolButton {
        objectName: "PushButton"
        kind: "push"
        text: bar.sync !== null ? bar.sync.pushLabel : "Push"
        visible: bar.sync !== null && !(bar.publish !== null && bar.publish.showPublish)
        pending: bar.sync !== null && bar.sync.hasPushCount
        command: bar.sync !== null ? bar.sync.pushCommand : null
        toolTip: bar.sync !== null ? bar.sync.pushDestination : ""
        accessibleName: "Push"
    }
    ToolButton {
        objectName: "PublishButton"
        kind: "publish"
        text: "Publish"
        accent: true
        highlighted: true
        visible: bar.publish !== null && bar.publish.showPublish
        command: bar.publish !== null ? bar.publish.openPublishCommand : null
        toolTip: bar.publish !== null ? bar.publish.tip : ""
        accessibleName: "Publish"
    }
    ToolButton {
        objectName: "FetchButton"
        kind: "fetch"
        text: "Fetch"
        visible: bar.sync !== null
        command: bar.sync !== null ? bar.sync.fetchCommand : null
        toolTip: bar.shell !== null && bar.shell.autoFetch !== null ? bar.shell.autoFetch.fetchTip
                                                                   : "Fetch (Ctrl+Shift+F)"
        accessibleName: "Fetch"
    }
    ToolButton {
        objectName: "MergeButton"
        kind: "merge"
        text: "Merge"
        command: bar.shell !== null && bar.shell.dialogs.mergeDialog !== null
            ? bar.shell.dialogs.mergeDialog.openCommand : null
        toolTip: "Merge one branch into another (Ctrl+Shift+M)"
        accessibleName: "Merge"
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
