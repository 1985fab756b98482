pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The page of conflicts that no running operation accounts for, as after applying a stash: the banner with the
// line on the files left, and the conflict files and the chosen file side by side. There is nothing to finish; a
// file is done once it is marked as resolved.
Item {
    id: view

    property conflictsPage page
    readonly property ResolutionViewModel resolution: view.page.resolution
    readonly property Navigator navigator: view.page.navigator

    objectName: "StashConflictsView"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OperationBanner {
            objectName: "StashConflictsBanner"
            Layout.fillWidth: true
            title: "Conflict resolution"
            remaining: view.resolution !== null ? view.resolution.viewLine : ""
            reviewCommand: view.navigator !== null ? view.navigator.showFileStatusCommand : null
        }
        ConflictPanels {
            Layout.fillWidth: true
            Layout.fillHeight: true
            page: view.page
        }
    }
}
