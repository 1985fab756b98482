pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// The branch row of a merge dialog's pane: a grid of three columns, the two sides' captions over the middle column
// between them, then the row's own cells (its children: the two sides with the arrow between, then their hints).
// The two sides share the width the middle column leaves equally, whatever their texts: every cell of a side asks
// for the same least width (one pixel and its margin), and the grid shares the free width in proportion to that.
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
        Layout.preferredWidth: 1
    }
    Item {
        Layout.preferredWidth: Theme.mergeDialog.middleColumn
        Layout.minimumWidth: Theme.mergeDialog.middleColumn
        Layout.maximumWidth: Theme.mergeDialog.middleColumn
    }
    MergeCaption {
        id: trail
        Layout.preferredWidth: 1
    }
}
