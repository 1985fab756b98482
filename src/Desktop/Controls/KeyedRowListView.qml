pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// A row list whose page moves the current row by its own keys: Tab reaches it, it stops at its ends, and the list
// view's own key navigation and highlight movement stay off; a vertical scroll bar. A page sets its rows, its
// current row and its accessible name.
RowListView {
    clip: true
    activeFocusOnTab: true
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: false
    highlightFollowsCurrentItem: false
    Accessible.role: Accessible.List
    ScrollBar.vertical: ScrollBar {}
}
