pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The History and Search pages: the commit list on top, a draggable divider, and the commit details below, split at
// the user's saved history panel ratio. Both sections show this one view over the same commit list.
Item {
    id: view

    // The shell's history page: the commit list and the window's layout; the shell's cancel command, for the list's
    // Cancel button.
    property historyPage page
    readonly property HistoryViewModel history: view.page.history
    readonly property LayoutPreferences layout: view.page.layout
    readonly property Command cancel: view.page.cancel
    // The file actions and the blame view of the commit details' files.
    readonly property FileActionsViewModel files: view.page.files
    readonly property BlameViewModel blame: view.page.blame
    // The commit HEAD points to, for the graph, and the previewed stash, for the details.
    readonly property GoToCommitViewModel goTo: view.page.goTo
    readonly property StashViewModel stash: view.page.stash
    // The commit actions of the list's row menu.
    readonly property RevertViewModel revert: view.page.revert
    readonly property CherryPickViewModel cherryPick: view.page.cherryPick
    readonly property ResetViewModel reset: view.page.reset
    readonly property RewriteViewModel rewrite: view.page.rewrite
    // The branch and tag view models the row menu reaches.
    readonly property BranchesViewModel branches: view.page.branches
    readonly property TagsViewModel tags: view.page.tags

    objectName: "HistoryView"

    RatioGrid {
        objectName: "HistoryPanels"
        anchors.fill: parent
        orientation: Qt.Vertical
        ratio: view.layout !== null ? view.layout.historyPanelRatio : 0.45
        onRatioChanged: {
            if (view.layout !== null)
                view.layout.historyPanelRatio = ratio;
        }

        CommitListPanel {
            objectName: "Commits"
            history: view.history
            cancel: view.cancel
            goTo: view.goTo
            revert: view.revert
            cherryPick: view.cherryPick
            reset: view.reset
            rewrite: view.rewrite
            createBranchCommand: view.branches !== null ? view.branches.createBranchFromCommitCommand : null
            createTagCommand: view.tags !== null ? view.tags.openCreateTagCommand : null
            goToCommand: view.goTo !== null ? view.goTo.goToSelectedCommitCommand : null
        }
        TippedSplitter {
            objectName: "HistoryDivider"
            Accessible.name: "Resize commit details"
            tip: "Drag to resize commit details · Double-click to restore · Home/End to collapse"
        }
        CommitDetailsPanel {
            objectName: "Details"
            history: view.history
            files: view.files
            blame: view.blame
            layout: view.layout
            stash: view.stash
            branches: view.branches
            tags: view.tags
            revert: view.revert
            cherryPick: view.cherryPick
            reset: view.reset
            rewrite: view.rewrite
        }
    }
}
