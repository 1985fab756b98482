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

    objectName: "StashConflictsView"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OperationBanner {
            objectName: "StashConflictsBanner"
            Layout.fillWidth: true
            title: "Conflict resolution"
            remaining: view.page.resolution !== null ? view.page.resolution.viewLine : ""
            navigator: view.page.navigator
        }
        ConflictPanels {
            Layout.fillWidth: true
            Layout.fillHeight: true
            page: view.page
        }
    }
}
