pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The upstream selector's flyout: "Choose the upstream branch", the search box (focused each time the picker shows;
// every keystroke refilters the rows; Enter chooses the first row shown) and the remote's branches that match
// (SyncViewModel::upstreamRows), the chosen one checked, scrolling vertically once taller than the list's limit.
// Its data context is the sync panel's view model.
Item {
    id: picker

    property SyncViewModel viewModel: null
    readonly property SyncSelection selection: picker.viewModel !== null ? picker.viewModel.selection : null
    readonly property alias searchBox: header.searchBox
    readonly property alias list: branchList

    implicitWidth: Theme.sync.pickerWidth
    implicitHeight: lines.implicitHeight + Theme.sync.pickerMarginTop + Theme.sync.pickerMarginBottom
    FocusOnOpen.target: header.searchBox

    PickerColumn {
        id: lines
        marginLeft: Theme.sync.pickerMarginH
        marginRight: Theme.sync.pickerMarginH
        marginTop: Theme.sync.pickerMarginTop
        marginBottom: Theme.sync.pickerMarginBottom
        spacing: Theme.sync.pickerSpacing

        PickerHeader {
            id: header
            title: "Choose the upstream branch"
            titleFontSize: Theme.sync.pickerTitleFontSize
            spacing: Theme.sync.pickerSpacing
            searchName: "UpstreamSearchBox"
            search: picker.selection !== null ? picker.selection.search : ""
            onSearchEdited: text => {
                if (picker.selection !== null)
                    picker.selection.search = text;
            }
            placeholderText: "Find a branch…"
            searchFontSize: Theme.sync.pickerSearchFontSize
            searchAccessibleName: "Find an upstream branch"
            choosesOnEnter: true
            onEnterPressed: picker.chooseFirst()
        }
        // Only the rows in sight are made, and a keystroke keeps the rows that stay and reuses the others, so a
        // remote with thousands of branches filters at every keystroke.
        RowListView {
            id: branchList
            objectName: "UpstreamBranchList"
            Layout.fillWidth: true
            Layout.rightMargin: -Theme.sync.pickerMarginH
            // A flyout given less than its height shrinks the list, which scrolls.
            Layout.fillHeight: true
            Layout.preferredHeight: Math.min(contentHeight, Theme.sync.pickerListMaxHeight)
            Layout.maximumHeight: Layout.preferredHeight
            rightMargin: Theme.sync.pickerMarginH
            clip: true
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            rows: picker.viewModel !== null ? picker.viewModel.upstreamRows : null
            ScrollBar.vertical: ScrollBar {
                policy: branchList.contentHeight > branchList.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            }

            // Each new list of branches shows from its top, as a freshly filled list does.
            Connections {
                target: picker.selection
                function onVisibleChanged() {
                    branchList.positionViewAtBeginning();
                }
            }

            rowDelegate: SyncPickerRow {
                required property SyncBranchRow branchRow
                objectName: "UpstreamRow"
                width: branchList.width - branchList.rightMargin
                iconKind: "branch"
                // A row on its way out of the list has no row left.
                text: branchRow !== null ? branchRow.label : ""
                isChosen: branchRow !== null && branchRow.isChosen
                command: picker.viewModel !== null ? picker.viewModel.chooseBranchCommand : null
                commandParameter: branchRow
            }
        }
    }

    function chooseFirst() {
        const command = picker.viewModel !== null ? picker.viewModel.chooseFirstBranchCommand : null;
        if (command !== null && command.canExecute())
            command.execute();
    }
}
