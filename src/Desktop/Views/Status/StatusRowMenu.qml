import QtQuick
import Orvo

// The context menu of a row of the staged or unstaged list: the list sets the row whose menu opens (`row`) before it
// opens, and the items bind to it, so what they show and whether they are enabled follow the row and their commands
// live.
ActionMenu {
    id: menu

    // The row whose menu is open; `hasRow` says whether a row has been set yet.
    property statusRow row
    property bool hasRow: false

    // Opens the menu for the row at the pointer.
    function openAtPointer(forRow: statusRow, list: Item) {
        menu.row = forRow;
        menu.hasRow = true;
        menu.popupAtPointer(list);
    }
    // Opens the menu for the row just below the row's item.
    function openOn(forRow: statusRow, item: Item, list: Item) {
        menu.row = forRow;
        menu.hasRow = true;
        menu.popupOn(item, list);
    }
}
