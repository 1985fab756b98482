import QtQuick
import QtQuick.Controls
import Orvo

// The list of the staged or unstaged file panel. It shows a StatusList, one virtualised row per file (its code and
// its path), and selects rows as a multiple-selection list box does: a click selects one row, Ctrl+click adds or
// removes one, Shift+click selects the range from the anchor row; Up and Down move the selection, Shift with them
// extends it, Ctrl+A selects every row. Every selected row goes into `selectedItems` (the view model's
// multi-selection) and the primary one out through `selectedItemEdited` (the panel writes it into the view model,
// whose `selectedItem` comes back); a `selectedItem` set from outside becomes the only selected row, and `noRow`
// clears the selection. While the list's batch of edits lands it keeps the first row in view where it was on the
// screen (a list scrolled to its top stays there, and one that fits shows every row), and the selection the view
// model puts back after the batch does not scroll the list. A right press on a row that is not selected makes it the
// only selected row, and the row's menu (`rowMenu`) opens at the pointer; the Menu key or Shift+F10 opens the
// focused row's menu anchored on the row.
RowListView {
    id: list

    // The rows.
    property StatusList statusList: null
    // The primary selected row, or `noRow`: the view model's.
    property statusRow selectedItem
    // The view model's multi-selection of this list.
    property RowSelection selectedItems: null
    // The context menu of the rows.
    property StatusRowMenu rowMenu: null
    // The colour of the rows' codes.
    property color codeBrush: Theme.accentBrush
    // The accessible name of the list.
    property string accessibleName: ""

    // Raised when the user made another row the primary one (or none).
    signal selectedItemEdited(var row)

    // No row: what the row properties hold while they name none (a row of no file). Never written.
    property statusRow noRow
    // Moves on with every change of the selection, so the rows' highlight follows.
    property int selectionVersion: 0
    // The row the keyboard is on, and the row a range starts from.
    property statusRow focusRow
    property statusRow anchorRow
    // What a batch of edits remembered when it started.
    property bool inBatch: false
    property statusRow batchAnchor
    property int batchAnchorIndex: -1
    property real batchAnchorOffset: 0
    property bool batchAtTop: true
    property int batchCount: 0
    // The number of rows to show: while a batch of edits lands (one turn, no frame between its edits), the number it
    // started from, so what shows it is laid out once when the batch has landed, not once an edit.
    readonly property int shownCount: list.inBatch ? list.batchCount
                                                   : list.statusList !== null ? list.statusList.count : 0

    rows: list.statusList
    clip: true
    focus: true
    activeFocusOnTab: true
    keyNavigationEnabled: false
    highlightFollowsCurrentItem: false
    currentIndex: -1
    boundsBehavior: Flickable.StopAtBounds
    reuseItems: true
    Accessible.role: Accessible.List
    Accessible.name: list.accessibleName

    ScrollBar.vertical: ScrollBar {}

    function rowsSelected() {
        return list.selectedItems !== null ? list.selectedItems.rowValues() : [];
    }
    // Whether the row names a file (not `noRow`).
    function isRow(row: statusRow): bool {
        return row.pathText.length > 0;
    }
    function indexOf(row: statusRow): int {
        return !list.isRow(row) || list.statusList === null ? -1 : list.statusList.indexOfRow(row);
    }
    function same(first: statusRow, second: statusRow): bool {
        const at = list.indexOf(first);
        return at >= 0 && at === list.indexOf(second);
    }
    // Untyped on purpose: Qt 6.4 compiles the typed form, which missed a row chosen from outside the list.
    function isSelected(row) {
        return list.selectedItems !== null && list.selectedItems.containsRow(row);
    }
    function choose(rows, primary) {
        if (list.selectedItems !== null)
            list.selectedItems.setRows(rows);
        if (rows.length === 0) {
            if (list.isRow(list.selectedItem))
                list.selectedItemEdited(undefined);
        } else if (!list.same(primary, list.selectedItem)) {
            list.selectedItemEdited(primary);
        }
    }
    function selectOnly(row: statusRow) {
        list.focusRow = row;
        list.anchorRow = row;
        list.choose([row], row);
    }
    function toggle(row) {
        const rows = list.rowsSelected();
        const at = rows.findIndex(chosen => list.same(chosen, row));
        if (at >= 0)
            rows.splice(at, 1);
        else
            rows.push(row);
        list.focusRow = row;
        list.anchorRow = row;
        const keeps = rows.some(chosen => list.same(chosen, list.selectedItem));
        list.choose(rows, keeps ? list.selectedItem : (at >= 0 ? rows[0] : row));
    }
    // Selects the rows from one position to another in list order, the primary row staying or becoming the given
    // one.
    function chooseRange(from: int, to: int, primary: statusRow) {
        if (list.selectedItems !== null)
            list.selectedItems.setRange(list.statusList, from, to);
        if (!list.same(primary, list.selectedItem))
            list.selectedItemEdited(primary);
    }
    function extendTo(position: int) {
        const anchor = list.indexOf(list.anchorRow) >= 0 ? list.indexOf(list.anchorRow) : position;
        list.focusRow = list.statusList.rowAt(position);
        if (list.indexOf(list.anchorRow) < 0)
            list.anchorRow = list.focusRow;
        list.chooseRange(anchor, position, list.anchorRow);
    }
    function selectAll() {
        if (list.statusList === null || list.count === 0)
            return;
        const keeps = list.indexOf(list.selectedItem) >= 0;
        list.chooseRange(0, list.count - 1, keeps ? list.selectedItem : list.statusList.rowAt(0));
    }
    function press(position, row, modifiers) {
        list.forceActiveFocus(Qt.MouseFocusReason);
        if (modifiers & Qt.ControlModifier)
            list.toggle(row);
        else if (modifiers & Qt.ShiftModifier)
            list.extendTo(position);
        else
            list.selectOnly(row);
    }
    function contextPress(row: statusRow) {
        list.forceActiveFocus(Qt.MouseFocusReason);
        if (!list.isSelected(row))
            list.selectOnly(row);
        else
            list.focusRow = row;
        if (list.rowMenu !== null)
            list.rowMenu.openAtPointer(row, list);
    }
    // The keyboard's context request: the focused row's menu, anchored on the row.
    function openFocusedMenu() {
        let position = list.indexOf(list.focusRow);
        if (position < 0)
            position = list.indexOf(list.selectedItem);
        if (position < 0 || list.rowMenu === null)
            return;
        const row = list.statusList.rowAt(position);
        if (!list.isSelected(row))
            list.selectOnly(row);
        list.positionViewAtIndex(position, ListView.Contain);
        const item = list.itemAtIndex(position);
        if (item !== null)
            list.rowMenu.openOn(row, item, list);
    }
    function step(by: int, extend: bool) {
        if (list.count === 0)
            return;
        const from = list.indexOf(list.focusRow);
        const position = from < 0 ? (by > 0 ? 0 : list.count - 1) : Math.max(0, Math.min(list.count - 1, from + by));
        if (extend)
            list.extendTo(position);
        else
            list.selectOnly(list.statusList.rowAt(position));
        list.positionViewAtIndex(position, ListView.Contain);
    }

    Keys.onPressed: event => {
        const shift = (event.modifiers & Qt.ShiftModifier) !== 0;
        if (event.key === Qt.Key_Down || event.key === Qt.Key_Up) {
            list.step(event.key === Qt.Key_Down ? 1 : -1, shift);
        } else if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
            list.step(event.key === Qt.Key_End ? list.count : -list.count, shift);
        } else if (event.key === Qt.Key_A && (event.modifiers & Qt.ControlModifier)) {
            list.selectAll();
        } else if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && shift)) {
            list.openFocusedMenu();
        } else {
            return;
        }
        event.accepted = true;
    }

    onSelectedItemChanged: {
        if (list.selectedItems === null)
            return;
        if (!list.isRow(list.selectedItem)) {
            if (list.selectedItems.count > 0)
                list.selectedItems.setRows([]);
        } else if (!list.isSelected(list.selectedItem)) {
            list.selectedItems.setRows([list.selectedItem]);
            list.focusRow = list.selectedItem;
            list.anchorRow = list.selectedItem;
        }
    }

    Connections {
        target: list.selectedItems
        function onChanged() {
            list.selectionVersion += 1;
        }
    }
    // The list whose batches are followed.
    property StatusList tracked: null

    function batchStarting() {
        list.batchCount = list.statusList !== null ? list.statusList.count : 0;
        list.inBatch = true;
        list.batchAtTop = list.contentY - list.originY < 1;
        const top = list.indexAt(0, list.contentY + 1);
        list.batchAnchorIndex = top;
        list.batchAnchor = top >= 0 ? list.statusList.rowAt(top) : list.noRow;
        const item = top >= 0 ? list.itemAtIndex(top) : null;
        list.batchAnchorOffset = item !== null ? item.y - list.contentY : 0;
    }
    function batchCompleted() {
        list.inBatch = false;
        const now = list.indexOf(list.batchAnchor);
        const before = list.batchAnchorIndex;
        list.batchAnchor = list.noRow;
        list.batchAnchorIndex = -1;
        list.forceLayout();
        if (before < 0 || list.batchAtTop) {
            // A list that was empty or showed its first row shows its first row after the batch too, also when rows
            // came in above the one that was first.
            list.contentY = list.originY;
        } else if (now >= 0 && now !== before) {
            const item = list.itemAtIndex(now);
            if (item === null)
                list.positionViewAtIndex(now, ListView.Beginning);
            const shown = item !== null ? item.y : list.contentY;
            list.contentY = shown - list.batchAnchorOffset;
        }
        list.keepInBounds();
    }
    // Rows inserted above the first one in view or removed below it leave the view where it was, which can be past
    // either end of the rows: a list that fits shows every row, and a longer one ends at its last row.
    function keepInBounds() {
        const last = list.originY + Math.max(0, list.contentHeight - list.height);
        if (list.contentY > last)
            list.contentY = last;
        if (list.contentY < list.originY)
            list.contentY = list.originY;
    }
    function track() {
        if (list.tracked !== null) {
            list.tracked.batchStarting.disconnect(list.batchStarting);
            list.tracked.batchCompleted.disconnect(list.batchCompleted);
        }
        list.tracked = list.statusList;
        if (list.tracked !== null) {
            list.tracked.batchStarting.connect(list.batchStarting);
            list.tracked.batchCompleted.connect(list.batchCompleted);
        }
    }
    onStatusListChanged: list.track()
    Component.onCompleted: list.track()
    Component.onDestruction: {
        list.statusList = null;
        list.track();
    }

    rowDelegate: Rectangle {
        id: rowItem

        required property int index
        required property statusRow row
        required property string pathText
        required property string code
        // The list, reached through its id: Qt 6.4's qmllint takes an id outside a delegate for an unqualified name.
        readonly property StatusListBox box: list // qmllint disable unqualified
        readonly property bool selected: {
            rowItem.box.selectionVersion;
            return rowItem.box.isSelected(rowItem.row);
        }

        objectName: "StatusRow"
        width: ListView.view.width
        height: Theme.status.rowHeight
        color: rowItem.selected ? (pointer.containsMouse ? Theme.stock.systemControlHighlightListAccentMediumBrush
                                                         : Theme.stock.systemControlHighlightListAccentLowBrush)
                                : pointer.containsMouse ? Theme.hoverBrush : "transparent"
        border.width: rowItem.box.activeFocus && rowItem.box.same(rowItem.box.focusRow, rowItem.row) ? 1 : 0
        border.color: Theme.accentBrush
        Accessible.role: Accessible.ListItem
        Accessible.name: rowItem.pathText
        Accessible.selected: rowItem.selected

        PlainText {
            objectName: "StatusRowCode"
            x: Theme.status.rowPaddingH
            width: Theme.status.codeColumnWidth
            anchors.verticalCenter: parent.verticalCenter
            text: rowItem.code
            font.pixelSize: Theme.status.codeFontSize
            font.weight: Theme.controls.semibold
            color: rowItem.box.codeBrush
        }
        PlainText {
            objectName: "StatusRowPath"
            x: Theme.status.rowPaddingH + Theme.status.codeColumnWidth
            width: parent.width - x - Theme.status.rowPaddingH
            anchors.verticalCenter: parent.verticalCenter
            text: rowItem.pathText
            elide: Text.ElideRight
            font.pixelSize: Theme.status.pathFontSize
        }
        MouseArea {
            id: pointer
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onPressed: mouse => {
                if (mouse.button === Qt.RightButton)
                    rowItem.box.contextPress(rowItem.row);
                else
                    rowItem.box.press(rowItem.index, rowItem.row, mouse.modifiers);
            }
        }
        HoverToolTip {
            host: rowItem
            shown: pointer.containsMouse
            text: rowItem.pathText
        }
    }
}
