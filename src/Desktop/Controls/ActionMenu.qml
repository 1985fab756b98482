pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// The context menu of a list row, whatever the row holds: a menu of actions (style class "actions"). The list opens
// it at the pointer for a right press and anchored on the row for a context request from the keyboard; Escape
// closes the menu alone, and the list has the focus back. The menu of each kind of row (`StatusRowMenu`,
// `CommitFileRowMenu`, `RowMenu`) keeps the row whose menu opens, typed as that row, for its items to bind to.
Menu {
    id: menu

    // The list that opened the menu: it has the focus back when the menu closes.
    property Item owner: null

    StyleClass.names: ["actions"]
    onClosed: {
        if (menu.owner !== null)
            menu.owner.forceActiveFocus(Qt.PopupFocusReason);
    }

    // Opens the menu at the pointer.
    function popupAtPointer(list: Item) {
        menu.owner = list;
        menu.PopupPlacement.anchor = null;
        menu.popup();
    }
    // Opens the menu just below the row's item (above it when the room is there).
    function popupOn(item: Item, list: Item) {
        menu.owner = list;
        menu.PopupPlacement.anchor = item;
        menu.popup(item, 0, item.height);
    }
}
