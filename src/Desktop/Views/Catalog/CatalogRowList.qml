pragma ComponentBehavior: Bound

import QtQuick

// A list of the repository page's rows (`rows`, each drawn by `rowDelegate`, as RowListView has them). It is laid
// out at its full height among the page's other blocks, inside the page's one scroll view, and makes rows only for
// the part of it in sight (plus the list view's cache buffer either side), so a list of hundreds of repositories
// costs about a screenful of rows. `shownTop` and `shownBottom` are the scroll view's viewport in the list's own
// coordinates. While the list has the keyboard, its current row is scrolled into sight each time the keyboard moves
// it, as when Tab first reaches the list.
RowListView {
    id: list

    // The page's scroll view, which the current row is scrolled in.
    property Flickable scroller: null
    property real shownTop: 0
    property real shownBottom: Infinity
    readonly property bool inSight: list.visible && list.shownBottom > 0 && list.shownTop < list.height

    interactive: false
    // Negative display margins narrow the band the list fills with rows to the viewport. Out of sight the band lies
    // above the list's top, cache buffer and all, so the list keeps no rows at all (the current one aside).
    displayMarginBeginning: list.inSight ? -Math.floor(Math.max(0, list.shownTop)) : 0
    displayMarginEnd: list.inSight ? -Math.floor(Math.max(0, list.height - list.shownBottom))
                                   : -Math.ceil(list.height + list.cacheBuffer + 1)

    onCurrentIndexChanged: {
        if (list.activeFocus)
            list.showCurrent();
    }
    onActiveFocusChanged: {
        if (list.activeFocus)
            list.showCurrent();
    }

    // Scrolls the page just enough that the current row shows whole.
    function showCurrent() {
        const row = list.currentItem;
        if (list.scroller === null || row === null)
            return;
        const top = row.mapToItem(list.scroller.contentItem, 0, 0).y;
        const bottom = top + row.height;
        if (top < list.scroller.contentY)
            list.scroller.contentY = top;
        else if (bottom > list.scroller.contentY + list.scroller.height)
            list.scroller.contentY = bottom - list.scroller.height;
    }
}
