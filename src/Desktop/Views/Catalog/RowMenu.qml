import QtQuick
import Orvo

// The context menu of a repository list's row: the list sets the row whose menu opens (`row`) before it opens, and
// the items bind to it, so what they show and whether they are enabled follow the row and their commands live.
ActionMenu {
    id: menu

    // The row whose menu is open, or nothing: a row object of the local or of a hosted repository list, the one
    // menu serving both kinds.
    property var row: undefined

    // Opens the menu for the row just below the row's item.
    function openOn(forRow, item: Item, list: Item) {
        menu.row = forRow;
        menu.popupOn(item, list);
    }
}
