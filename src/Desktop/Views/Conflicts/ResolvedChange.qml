pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// A resolved file's staged change in the conflict detail panel: what the diff cannot show, busy while it is read,
// and the diff itself. Made the first time a resolved file is chosen.
ColumnLayout {
    id: change

    property DiffViewModel diff: null
    property ResolutionViewModel resolution: null
    property LayoutPreferences layout: null

    objectName: "ResolvedChange"
    spacing: Theme.merge.resolvedChangeSpacing

    DiffNotice {
        Layout.fillWidth: true
        marginH: Theme.merge.detailMarginLeft
        marginV: Theme.merge.diffNoticeMargin
        diff: change.diff
    }
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: Theme.controls.thinProgressHeight

        ThinProgressBar {
            anchors.fill: parent
            visible: change.diff !== null && change.diff.isBusy
        }
    }
    DiffPane {
        objectName: "ConflictDiffView"
        layout: change.layout
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: change.resolution !== null && change.resolution.showsDiff
        document: change.diff !== null ? change.diff.presentation : undefined
    }
}
