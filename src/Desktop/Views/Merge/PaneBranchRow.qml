pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The branch row of a merge dialog's pane: a grid of three columns, the two sides' captions over the middle column
// between them, then the row's own cells (its children: the two sides with the arrow between, then their hints).
GridLayout {
    id: row

    property alias leadCaption: lead.text
    property alias trailCaption: trail.text

    Layout.fillWidth: true
    columns: 3
    columnSpacing: 0
    rowSpacing: 0

    MergeCaption {
        id: lead
    }
    Item {
        Layout.preferredWidth: Theme.mergeDialog.middleColumn
    }
    MergeCaption {
        id: trail
    }
}
