pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The History and Search pages: the commit list on top, a draggable divider, and the commit details below, split at
// the user's saved history panel ratio. Both sections show this one view over the same commit list.
Item {
    id: view

    property HistoryViewModel history: null
    property LayoutPreferences layout: null
    // The shell's cancel command, for the list's Cancel button.
    property Command cancel: null
    // The file actions and the blame view of the commit details' files.
    property FileActionsViewModel files: null
    property BlameViewModel blame: null
    // The commit HEAD points to, for the graph, and the previewed stash, for the details.
    property GoToCommitViewModel goTo: null
    property StashViewModel stash: null
    // The commit actions of the list's row menu.
    property RevertViewModel revert: null
    property CherryPickViewModel cherryPick: null
    property ResetViewModel reset: null
    property RewriteViewModel rewrite: null
    // The branch and tag view models the row menu reaches.
    property BranchesViewModel branches: null
    property TagsViewModel tags: null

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
