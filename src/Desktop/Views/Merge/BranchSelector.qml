import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// A selector of the merge dialog over a form's offered branches (maps of name, isRemote and isCurrent): the
// chosen place comes from the form and a choice goes back to it through chosen(index). Shows "Choose a branch"
// while none is chosen.
ComboBox {
    id: selector

    property var options: []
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

    delegate: ItemDelegate {
        id: option

        required property var modelData
        required property int index
        // The selector's state, reached through properties: Qt 6.4's qmllint takes an id outside a delegate for an
        // unqualified name.
        readonly property int highlightedIndex: selector.highlightedIndex // qmllint disable unqualified
        readonly property bool showsRemote: selector.showsRemote // qmllint disable unqualified
        readonly property bool showsPill: selector.showsPill // qmllint disable unqualified

        width: ListView.view ? ListView.view.width : implicitWidth
        highlighted: option.highlightedIndex === option.index
        Accessible.name: option.modelData.name
        contentItem: MergeBranchItem {
            name: option.modelData.name
            isRemote: option.modelData.isRemote
            isCurrent: option.modelData.isCurrent
            showsRemote: option.showsRemote
            showsPill: option.showsPill
        }
    }
}
