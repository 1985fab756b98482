pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The file status page's working area: the staged and unstaged file lists on the left, the selected file's diff on
// the right, the commit area below them, and the resizable dividers between these areas, whose shares are the saved
// layout's. The page loads this file the first time a repository shows (or the window asks for it sooner), so that its
// first frame loads none of it.
RatioGrid {
    id: panels

    property fileStatusPage page
    // An operation with a page of its own runs: the commit area folds away.
    property bool hasView: false
    readonly property FileStatusViewModel fileStatus: panels.page.fileStatus
    readonly property LayoutPreferences layout: panels.page.layout

    objectName: "CommitPanels"
    orientation: Qt.Vertical
    minRatio: 0.5
    defaultRatio: 1
    keepSecondPaneNaturalSize: true
    // An operation with a page of its own takes the commit area's place.
    isSecondPaneCollapsed: panels.hasView
    ratio: panels.layout !== null ? panels.layout.commitPanelRatio : 1
    onRatioChanged: {
        if (panels.layout !== null)
            panels.layout.commitPanelRatio = ratio;
    }

    RatioGrid {
        objectName: "StatusFilePanels"
        ratio: panels.layout !== null ? panels.layout.diffFilesRatio : Theme.details.filesRatio
        onRatioChanged: {
            if (panels.layout !== null)
                panels.layout.diffFilesRatio = ratio;
        }

        RatioGrid {
            objectName: "StagePanels"
            orientation: Qt.Vertical
            ratio: panels.layout !== null ? panels.layout.stagePanelRatio : 0.5
            onRatioChanged: {
                if (panels.layout !== null)
                    panels.layout.stagePanelRatio = ratio;
            }

            FilesPanel {
                objectName: "Staged"
                page: panels.page
                staged: true
            }
            TippedSplitter {
                Accessible.name: "Resize staged and unstaged files"
                tip: "Drag to resize · Double-click to restore"
            }
            FilesPanel {
                objectName: "Unstaged"
                page: panels.page
            }
        }
        TippedSplitter {
            objectName: "StatusFilesDivider"
            Accessible.name: "Resize files and diff"
            tip: "Drag to resize · Double-click to restore · Home/End to collapse"
        }
        // The diff of the selected file, or the empty state while none is selected.
        FileDiffPanel {
            objectName: "Diff"
            fileStatus: panels.fileStatus
            workingDiff: panels.page.workingDiff
            layout: panels.layout
        }
    }
    TippedSplitter {
        objectName: "CommitDivider"
        Accessible.name: "Resize the commit area"
        tip: "Drag to resize · Double-click to restore"
    }
    // The commit area at its natural height (the composer's own), or more when the divider gives it;
    // hidden while an operation's own page takes the commit's place.
    Item {
        objectName: "ComposerPanel"
        visible: !panels.hasView
        implicitWidth: composer.implicitWidth
        implicitHeight: composer.implicitHeight

        CommitComposer {
            id: composer
            objectName: "Composer"
            anchors.fill: parent
            viewModel: panels.page.commit
        }
    }
}
