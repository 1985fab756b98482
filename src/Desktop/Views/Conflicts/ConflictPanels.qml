pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The conflict files panel and the conflict detail panel side by side, split by a divider whose share is the saved
// layout's conflict split, one value shared by every page that shows conflicts.
RatioGrid {
    id: panels

    property conflictsPage page
    readonly property LayoutPreferences layout: panels.page.layout

    objectName: "ConflictPanels"
    ratio: panels.layout !== null ? panels.layout.diffFilesRatio : Theme.details.filesRatio
    onRatioChanged: {
        if (panels.layout !== null && panels.layout.diffFilesRatio !== panels.ratio)
            panels.layout.diffFilesRatio = panels.ratio;
    }

    ConflictFilesPanel {
        resolution: panels.page.resolution
    }
    TippedSplitter {
        objectName: "ConflictPanelsDivider"
        Accessible.name: "Resize conflict panels"
        tip: "Drag to resize · Double-click to restore"
    }
    ConflictDetailPanel {
        page: panels.page
    }
}
