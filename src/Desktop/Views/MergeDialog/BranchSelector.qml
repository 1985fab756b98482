pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// A selector of the merge dialog over a form's offered branches (each its name, isRemote and isCurrent): the
// chosen place comes from the form and a choice goes back to it through chosen(index). Shows "Choose a branch"
// while none is chosen. Up and Down step through the rows, Space opens the list.
ComboBox {
    id: selector

    // The offered rows as the form hands them, for the box's model: each row a branchOptionRow.
    property ValueRows options: null
    property int chosenIndex: -1
    property string chosenName: ""
    property bool showsRemote: true
    property bool showsPill: true

    signal chosen(int index)

    model: selector.options
    currentIndex: selector.chosenIndex
    displayText: selector.chosenName.length > 0 ? selector.chosenName : "Choose a branch"
    font.family: Theme.controls.fontFamily
    font.pixelSize: Theme.mergeDialog.bodyFontSize
    onActivated: (index) => selector.chosen(index)
    // Up and Down step from the form's choice, not from the place the stock box keeps of its own (it takes the
    // first row whenever rows arrive while none is chosen).
    Keys.onUpPressed: (event) => selector.step(event, -1)
    Keys.onDownPressed: (event) => selector.step(event, 1)

    function step(event: KeyEvent, by: int) {
        event.accepted = true;
        const next = selector.chosenIndex < 0 ? (by > 0 ? 0 : selector.count - 1) : selector.chosenIndex + by;
        if (next >= 0 && next < selector.count && next !== selector.chosenIndex)
            selector.chosen(next);
    }

    delegate: ItemDelegate {
        id: option

        required property branchOptionRow row
        required property int index
        // The selector's state, reached through properties: Qt 6.4's qmllint takes an id outside a delegate for an
        // unqualified name.
        readonly property int highlightedIndex: selector.highlightedIndex
        readonly property bool showsRemote: selector.showsRemote
        readonly property bool showsPill: selector.showsPill

        width: ListView.view ? ListView.view.width : implicitWidth
        highlighted: option.highlightedIndex === option.index
        Accessible.name: option.row.name
        contentItem: MergeBranchItem {
            name: option.row.name
            isRemote: option.row.isRemote
            isCurrent: option.row.isCurrent
            showsRemote: option.showsRemote
            showsPill: option.showsPill
        }
    }
}
