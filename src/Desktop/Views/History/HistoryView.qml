pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The History and Search pages: the commit list on top, a draggable divider, and the commit details below, split at
// the user's saved history panel ratio. Both sections show this one view over the same commit list.
Item {
    id: view

    // The shell's history page: the commit list and the window's layout; the shell's cancel command, for the list's
    // Cancel button; the file actions and the blame view of the commit details' files; the commit HEAD points to, for
    // the graph, and the previewed stash, for the details; the commit actions and the branch and tag view models of
    // the row menus. Each panel reads the members it shows straight from it.
    property historyPage page
    readonly property LayoutPreferences layout: view.page.layout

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
            history: view.page.history
            cancel: view.page.cancel
            goTo: view.page.goTo
            revert: view.page.revert
            cherryPick: view.page.cherryPick
            reset: view.page.reset
            rewrite: view.page.rewrite
            createBranchCommand: view.page.branches !== null ? view.page.branches.createBranchFromCommitCommand : null
            createTagCommand: view.page.tags !== null ? view.page.tags.openCreateTagCommand : null
            goToCommand: view.page.goTo !== null ? view.page.goTo.goToSelectedCommitCommand : null
        }
        TippedSplitter {
            objectName: "HistoryDivider"
            Accessible.name: "Resize commit details"
            tip: "Drag to resize commit details · Double-click to restore · Home/End to collapse"
        }
        CommitDetailsPanel {
            objectName: "Details"
            history: view.page.history
            files: view.page.files
            blame: view.page.blame
            layout: view.layout
            stash: view.page.stash
            branches: view.page.branches
            tags: view.page.tags
            revert: view.page.revert
            cherryPick: view.page.cherryPick
            reset: view.page.reset
            rewrite: view.page.rewrite
        }
    }
}
