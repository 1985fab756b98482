pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The branch picker, the content of the sidebar branch button's flyout: the search box (focused each time the picker
// shows; Enter switches to the first match), the list's message and truncation notice, the current branch, the local
// branches under "LOCAL" and each remote's under "REMOTE · " and its name, in one virtualised list that keeps the
// rows that stay and reuses the others as the filter changes, "No branches match." when nothing does, and "Create new
// branch". A row's "Branch actions" button opens its menu: rename, merge, the pull or merge request page, delete.
Item {
    id: picker

    property BranchesViewModel branches: null
    readonly property alias searchBox: header.searchBox
    readonly property alias rows: rowList

    objectName: "BranchPicker"
    implicitWidth: Theme.pickers.branchPickerWidth
    implicitHeight: lines.implicitHeight + Theme.pickers.pickerMarginTop + Theme.pickers.pickerMarginBottom
                    + busySlot.height
    FocusOnOpen.target: header.searchBox

    function switchToFirstMatch() {
        const command = picker.branches !== null ? picker.branches.switchToFirstMatchCommand : null;
        if (command !== null && command.canExecute())
            command.execute();
    }
    function openActions(row: var, canRename: bool, canMerge: bool, canRequest: bool, canDelete: bool,
                         mergeTip: string, requestLabel: string, requestIcon: string, deleteTitle: string,
                         at: Item) {
        actions.row = row;
        actions.canRename = canRename;
        actions.canMerge = canMerge;
        actions.canRequest = canRequest;
        actions.canDelete = canDelete;
        actions.mergeTip = mergeTip;
        actions.requestLabel = requestLabel;
        actions.requestIcon = requestIcon;
        actions.deleteTitle = deleteTitle;
        actions.PopupPlacement.anchor = at;
        actions.popup(at, 0, at.height);
    }

    PickerColumn {
        id: lines

        PickerHeader {
            id: header
            title: "Switch or create a branch"
            searchName: "BranchSearchEditor"
            search: picker.branches !== null ? picker.branches.branchSearch : ""
            onSearchEdited: text => {
                if (picker.branches !== null)
                    picker.branches.branchSearch = text;
            }
            placeholderText: "Find a branch…"
            searchAccessibleName: "Find a branch"
            choosesOnEnter: true
            onEnterPressed: picker.switchToFirstMatch()
            message: picker.branches !== null ? picker.branches.list.message : ""
            messageName: "BranchListMessage"
        }
        PlainText {
            objectName: "BranchTruncationNotice"
            Layout.fillWidth: true
            text: picker.branches !== null ? picker.branches.truncatedText : ""
            visible: text.length > 0
            wrapMode: Text.Wrap
            font.pixelSize: Theme.pickers.noteFontSize
            color: Theme.mutedBrush
        }
        PickerList {
            id: rowList
            objectName: "BranchRows"
            visible: rowList.count > 0
            rows: picker.branches !== null ? picker.branches.visibleRows : null

            // Each new list of branches shows from its top, as a freshly filled list does.
            Connections {
                target: picker.branches
                function onVisibleChanged() {
                    rowList.positionViewAtBeginning();
                }
            }

            rowDelegate: Item {
                id: entry

                required property int index
                required property string kind
                required property string text
                required property var row
                required property bool isRemote
                required property string tooltip
                required property bool canRename
                required property bool canMerge
                required property bool canRequest
                required property bool canDelete
                required property string requestLabel
                required property string requestIcon
                required property string mergeTip
                required property string deleteTitle
                readonly property bool isCaption: entry.kind === "caption"
                readonly property bool isCurrent: entry.kind === "current"

                width: ListView.view.width - Theme.pickers.pickerMarginRight
                implicitHeight: entry.isCaption ? caption.implicitHeight + caption.topPadding + caption.bottomPadding
                                                : rowButton.implicitHeight

                PlainText {
                    id: caption
                    objectName: "BranchSection"
                    visible: entry.isCaption
                    width: parent.width
                    leftPadding: Theme.pickers.sectionMarginLeft
                    topPadding: Theme.pickers.sectionMarginTop
                    bottomPadding: Theme.pickers.sectionMarginBottom
                    text: entry.text
                    elide: Text.ElideRight
                    font.pixelSize: Theme.pickers.sectionFontSize
                    font.weight: Theme.pickers.sectionWeight
                    color: Theme.mutedBrush
                }
                CommandButton {
                    id: rowButton
                    objectName: entry.isCurrent ? "CurrentBranchButton" : "BranchRow"
                    visible: !entry.isCaption
                    width: parent.width
                    flat: true
                    command: picker.branches !== null ? picker.branches.switchToBranchCommand : null
                    commandParameter: entry.row
                    toolTip: entry.tooltip
                    accessibleName: entry.text
                    leftPadding: Theme.pickers.branchPaddingLeft
                    rightPadding: Theme.pickers.branchPaddingRight
                    topPadding: Theme.pickers.branchPaddingV
                    bottomPadding: Theme.pickers.branchPaddingV
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: Theme.pickers.rowFontSize
                    font.weight: entry.isCurrent ? Theme.pickers.currentWeight : Font.Normal

                    background: Rectangle {
                        radius: Theme.controls.buttonRadius
                        color: entry.isCurrent ? Theme.selectedBrush
                                               : rowButton.hovered || rowButton.visualFocus ? Theme.hoverBrush
                                                                                              : "transparent"
                    }
                    contentItem: RowLayout {
                        spacing: Theme.pickers.branchCellSpacing

                        Item {
                            Layout.preferredWidth: Theme.pickers.leadColumnWidth
                            Layout.preferredHeight: Theme.pickers.rowIconSize
                            Layout.alignment: Qt.AlignVCenter

                            LineIcon {
                                objectName: "CurrentBranchCheck"
                                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                                width: Theme.pickers.checkIconSize
                                height: Theme.pickers.checkIconSize
                                visible: entry.isCurrent
                                kind: "check"
                                foreground: Theme.accentBrush
                            }
                            LineIcon {
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                width: Theme.pickers.rowIconSize
                                height: Theme.pickers.rowIconSize
                                visible: !entry.isCurrent
                                kind: "branch"
                                foreground: entry.isRemote ? Theme.mutedBrush : Theme.textBrush
                            }
                        }
                        LineIcon {
                            Layout.preferredWidth: Theme.pickers.rowIconSize
                            Layout.preferredHeight: Theme.pickers.rowIconSize
                            Layout.alignment: Qt.AlignVCenter
                            visible: entry.isCurrent
                            kind: "branch"
                            foreground: Theme.textBrush
                        }
                        PlainText {
                            objectName: "BranchRowName"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            text: entry.text
                            elide: Text.ElideRight
                            font: rowButton.font
                        }
                        // Room for the row's "Branch actions" button, which lies over the row.
                        Item {
                            Layout.preferredWidth: more.width
                            Layout.preferredHeight: more.height
                        }
                    }
                }
                Button {
                    id: more
                    objectName: "BranchActionsButton"
                    anchors {
                        right: rowButton.right
                        rightMargin: Theme.pickers.branchPaddingRight
                        verticalCenter: rowButton.verticalCenter
                    }
                    visible: !entry.isCaption
                    StyleClass.names: ["rowmore"]
                    opacity: rowButton.hovered || more.hovered || more.visualFocus
                             || (actions.opened && actions.row === entry.row) ? 1
                                                                             : Theme.pickers.rowMoreRestingOpacity
                    Accessible.name: "Branch actions"
                    onClicked: picker.openActions(entry.row, entry.canRename, entry.canMerge,
                                                  entry.canRequest, entry.canDelete, entry.mergeTip,
                                                  entry.requestLabel, entry.requestIcon, entry.deleteTitle,
                                                  more)

                    contentItem: LineIcon {
                        implicitWidth: Theme.pickers.actionIconSize
                        implicitHeight: Theme.pickers.actionIconSize
                        kind: "more"
                        foreground: more.StyleClass.icon
                    }

                    HoverToolTip {
                        host: more
                        shown: more.hovered
                        control: more
                        text: "Branch actions"
                    }
                }
            }
        }
        ListHint {
            objectName: "NoBranchesMatch"
            Layout.fillWidth: true
            insetH: Theme.pickers.emptyMarginH
            insetV: Theme.pickers.emptyMarginV
            visible: picker.branches === null || !picker.branches.hasAnyVisible
            text: "No branches match."
            font.pixelSize: Theme.pickers.emptyFontSize
        }
        DialogSeparator {}
        CommandButton {
            id: create
            objectName: "CreateBranchButton"
            Layout.fillWidth: true
            flat: true
            command: picker.branches !== null ? picker.branches.openCreateBranchCommand : null
            text: "Create new branch"
            accessibleName: "Create new branch"
            leftPadding: Theme.pickers.plainPaddingH
            rightPadding: Theme.pickers.plainPaddingH
            topPadding: Theme.pickers.plainPaddingV
            bottomPadding: Theme.pickers.plainPaddingV
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.pickers.rowFontSize

            background: Rectangle {
                radius: Theme.controls.buttonRadius
                color: create.hovered || create.visualFocus ? Theme.hoverBrush : "transparent"
            }
            contentItem: RowLayout {
                spacing: Theme.pickers.branchCellSpacing
                opacity: create.enabled ? 1 : Theme.pickers.restingIconOpacity

                Item {
                    Layout.preferredWidth: Theme.pickers.leadColumnWidth
                    Layout.preferredHeight: Theme.pickers.rowIconSize

                    LineIcon {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        width: Theme.pickers.rowIconSize
                        height: Theme.pickers.rowIconSize
                        kind: "plus"
                        foreground: Theme.textBrush
                    }
                }
                PlainText {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: create.text
                    font: create.font
                }
            }
        }
    }

    // One menu for every row, opened below the row's "Branch actions" button with that row's actions.
    Menu {
        id: actions
        objectName: "BranchActionsMenu"
        StyleClass.names: ["actions"]

        property var row: undefined
        property bool canRename: false
        property bool canMerge: false
        property bool canRequest: false
        property bool canDelete: false
        property string mergeTip: ""
        property string requestLabel: ""
        property string requestIcon: ""
        property string deleteTitle: ""

        RowMenuItem {
            objectName: "RenameBranchItem"
            text: "Rename"
            iconKind: "edit"
            visible: actions.canRename
            command: picker.branches !== null ? picker.branches.requestRenameCommand : null
            commandParameter: actions.row
        }
        RowMenuItem {
            objectName: "MergeBranchItem"
            text: actions.mergeTip
            iconKind: "merge"
            visible: actions.canMerge
            command: picker.branches !== null ? picker.branches.requestMergeCommand : null
            commandParameter: actions.row
        }
        RowMenuItem {
            objectName: "BranchRequestItem"
            text: actions.requestLabel
            iconKind: actions.requestIcon
            visible: actions.canRequest
            command: picker.branches !== null ? picker.branches.createPullRequestCommand : null
            commandParameter: actions.row
        }
        MenuSeparator {
            visible: actions.canDelete
            height: visible ? implicitHeight : 0
        }
        RowMenuItem {
            objectName: "DeleteBranchItem"
            text: actions.deleteTitle
            iconKind: "trash"
            StyleClass.names: ["danger"]
            visible: actions.canDelete
            command: picker.branches !== null ? picker.branches.requestDeleteCommand : null
            commandParameter: actions.row
        }
    }

    // The busy strip at the flyout's foot, inside its rounded bottom corners; it keeps its height either way.
    Item {
        id: busySlot
        objectName: "BranchBusySlot"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Theme.pickers.busySlotHeight
        clip: true

        BusyBar {
            objectName: "BranchBusyBar"
            anchors.fill: parent
            // Only while the picker shows: a closed flyout runs no sweep and leaves no hide pending.
            isActive: picker.visible && picker.branches !== null && picker.branches.list.isBusy
        }
    }
}
