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
    // The branch, tag and go-to view models the row menu and the double click reach.
    property BranchesViewModel branches: null
    property TagsViewModel tags: null
    property GoToCommitViewModel goTo: null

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
            createBranchCommand: view.branches !== null ? view.branches.createBranchFromCommitCommand : null
            createTagCommand: view.tags !== null ? view.tags.openCreateTagCommand : null
            goToCommand: view.goTo !== null ? view.goTo.goToSelectedCommitCommand : null
        }
        PaneSplitter {
            objectName: "HistoryDivider"
            Accessible.name: "Resize commit details"

            HoverHandler {
                id: dividerHover
            }
            PlainToolTip {
                shown: dividerHover.hovered
                text: "Drag to resize commit details · Double-click to restore · Home/End to collapse"
            }
        }
        CommitDetailsPanel {
            objectName: "Details"
            history: view.history
            files: view.files
            blame: view.blame
            layout: view.layout
        }
    }
}
