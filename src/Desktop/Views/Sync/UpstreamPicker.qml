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
    readonly property alias searchBox: search
    readonly property alias list: branchList

    implicitWidth: Theme.sync.pickerWidth
    implicitHeight: lines.implicitHeight + Theme.sync.pickerMarginTop + Theme.sync.pickerMarginBottom
    FocusOnOpen.target: search

    ColumnLayout {
        id: lines
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            bottom: parent.bottom
            leftMargin: Theme.sync.pickerMarginH
            rightMargin: Theme.sync.pickerMarginH
            topMargin: Theme.sync.pickerMarginTop
            bottomMargin: Theme.sync.pickerMarginBottom
        }
        spacing: Theme.sync.pickerSpacing

        Text {
            Layout.fillWidth: true
            text: "Choose the upstream branch"
            textFormat: Text.PlainText
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.sync.pickerTitleFontSize
            font.weight: Theme.controls.semibold
            color: Theme.textBrush
        }
        TextField {
            id: search
            objectName: "UpstreamSearchBox"
            Layout.fillWidth: true
            text: picker.selection !== null ? picker.selection.search : ""
            onTextEdited: if (picker.selection !== null)
                              picker.selection.search = search.text
            placeholderText: "Find a branch…"
            maximumLength: 255
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.sync.pickerSearchFontSize
            Accessible.name: "Find an upstream branch"
            Keys.onReturnPressed: picker.chooseFirst()
            Keys.onEnterPressed: picker.chooseFirst()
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

            // A delegate reads the picker through its id; Qt 6.4's qmllint takes every id outside a delegate for an
            // unqualified name.
            rowDelegate: SyncPickerRow {
                required property SyncBranchRow branchRow
                objectName: "UpstreamRow"
                width: branchList.width - branchList.rightMargin // qmllint disable unqualified
                iconKind: "branch"
                // A row on its way out of the list has no row left.
                text: branchRow !== null ? branchRow.label : ""
                isChosen: branchRow !== null && branchRow.isChosen
                command: picker.viewModel !== null ? picker.viewModel.chooseBranchCommand : null // qmllint disable unqualified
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
