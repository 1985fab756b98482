pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The list of a picker's rows: across the picker, its scroll bar in the picker's right margin, as tall as its rows
// up to the pickers' largest list height and scrolling beyond it; a flyout given less than its height shrinks the
// list, which scrolls. Rows are reused as they scroll and the list stops at its ends.
RowListView {
    id: list

    Layout.fillWidth: true
    Layout.rightMargin: -Theme.pickers.pickerMarginRight
    Layout.fillHeight: true
    Layout.preferredHeight: Math.min(list.contentHeight, Theme.pickers.listMaxHeight)
    Layout.maximumHeight: Layout.preferredHeight
    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    spacing: Theme.pickers.listSpacing
    ScrollBar.vertical: ScrollBar {}
}
