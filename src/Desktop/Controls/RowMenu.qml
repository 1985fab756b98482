import QtQuick
import QtQuick.Controls
import Orvo

// The context menu of a list row: the list sets the row whose menu opens (`row`) before it opens, and the items
// bind to it, so what they show and whether they are enabled follow the row and their commands live. A menu of
// actions (style class "actions"). The list opens it at the pointer for a right press and anchored on the row for
// a context request from the keyboard; Escape closes the menu alone.
Menu {
    id: menu

    // The row whose menu is open (a StatusRow), or nothing.
    property var row: undefined
    // The list that opened the menu: it has the focus back when the menu closes.
    property Item owner: null

    StyleClass.names: ["actions"]
    onClosed: {
        if (menu.owner !== null)
            menu.owner.forceActiveFocus(Qt.PopupFocusReason);
    }

    // Opens the menu for the row at the pointer.
    function openAtPointer(forRow, list: Item) {
        menu.row = forRow;
        menu.owner = list;
        menu.popup();
    }
    // Opens the menu for the row just below the row's item.
    function openOn(forRow, item: Item, list: Item) {
        menu.row = forRow;
        menu.owner = list;
        menu.popup(item, 0, item.height);
    }
}
