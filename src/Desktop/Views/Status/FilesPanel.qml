pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// One side of the file lists, staged or not (staged): a header with the title, the count and the side's buttons over
// the selection (unstage; or discard and stage), and the list of files, each row with its menu of file actions (the
// unstaged side's also discards and, for a row that can be ignored, offers the ignore choices). Above the unstaged
// header, while files are conflicted, the conflict group lists them, each with the link to the running operation's
// page.
Item {
    id: panel

    property fileStatusPage page
    // The side, set once: the staged changes, or the working-tree changes not staged.
    property bool staged: false
    readonly property string side: panel.staged ? "Staged" : "Unstaged"
    readonly property FileStatusViewModel fileStatus: panel.page.fileStatus
    readonly property CommitViewModel commit: panel.page.commit
    readonly property DiscardViewModel discard: panel.page.discard
    readonly property FileActionsViewModel files: panel.page.files
    readonly property ResolutionViewModel resolution: panel.page.resolution
    // The unstaged side's ignore submenu; none on the staged side.
    property Menu ignoreMenu: null

    clip: true

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Where the unstaged side's conflict group goes, above the header.
        ColumnLayout {
            id: groupSlot
            Layout.fillWidth: true
            visible: !panel.staged && panel.resolution !== null && panel.resolution.hasConflicts
            spacing: 0
        }
        HeaderStrip {
            id: header
            objectName: panel.side + "Header"
            Layout.fillWidth: true
            divided: false
            paddingH: Theme.status.headerPaddingH
            paddingV: Theme.status.headerPaddingV
            spacing: 0

            Row {
                id: heading
                objectName: panel.side + "Heading"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                // Apart from the buttons at its right, however narrow the panel.
                Layout.rightMargin: Theme.status.headingSpacing
                spacing: Theme.status.headingSpacing

                // The title gives up its end to an ellipsis when the header cannot hold it, so the count
                // stays beside it and the buttons keep their room.
                TitleText {
                    width: Math.max(0, Math.min(implicitWidth, heading.width - dot.implicitWidth
                                                - count.implicitWidth - 2 * heading.spacing))
                    text: panel.staged ? "Staged files" : "Unstaged files"
                    font.pixelSize: Theme.status.headingFontSize
                }
                PlainText {
                    id: dot
                    text: "·"
                    font.pixelSize: Theme.status.headingFontSize
                    color: Theme.mutedBrush
                }
                PlainText {
                    id: count
                    objectName: panel.side + "Count"
                    text: String(list.shownCount)
                    font.pixelSize: Theme.status.headingFontSize
                    color: Theme.mutedBrush
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            StatusListBox {
                id: list
                objectName: panel.side + "List"
                anchors.fill: parent
                accessibleName: panel.staged ? "Staged files" : "Unstaged files"
                statusList: panel.fileStatus === null ? null
                            : panel.staged ? panel.fileStatus.stagedFiles : panel.fileStatus.unstagedFiles
                // The view model's row, or none.
                selectedItem: {
                    if (panel.fileStatus === null)
                        return list.noRow;
                    const row = panel.staged ? panel.fileStatus.selectedStaged : panel.fileStatus.selectedUnstaged;
                    return row !== undefined ? row : list.noRow;
                }
                selectedItems: panel.fileStatus === null ? null
                               : panel.staged ? panel.fileStatus.stagedSelection : panel.fileStatus.unstagedSelection
                codeBrush: panel.staged ? Theme.accentBrush : Theme.warningTextBrush
                rowMenu: rowMenu
                onSelectedItemEdited: row => {
                    if (panel.fileStatus === null)
                        return;
                    if (panel.staged)
                        panel.fileStatus.selectedStaged = row;
                    else
                        panel.fileStatus.selectedUnstaged = row;
                }
            }
            PlainText {
                objectName: panel.side + "Empty"
                anchors.centerIn: parent
                visible: panel.fileStatus !== null
                         && (panel.staged ? panel.fileStatus.stagedEmpty : panel.fileStatus.unstagedEmpty)
                text: panel.staged ? "No staged files" : "No unstaged files"
                font.pixelSize: Theme.status.emptyFontSize
                opacity: Theme.status.emptyOpacity
                enabled: false
            }
        }
    }

    // The conflicted files, above the unstaged side's header.
    Component {
        id: conflictGroup

        ColumnLayout {
            objectName: "ConflictGroup"
            Layout.fillWidth: true
            spacing: 0

            HeaderStrip {
                Layout.fillWidth: true
                divided: false
                paddingH: Theme.status.headerPaddingH
                paddingV: Theme.status.headerPaddingV
                spacing: Theme.merge.groupSpacing

                LineIcon {
                    implicitWidth: Theme.merge.groupIconSize
                    implicitHeight: Theme.merge.groupIconSize
                    Layout.alignment: Qt.AlignVCenter
                    kind: "warning"
                    foreground: Theme.warningTextBrush
                }
                Row {
                    objectName: "ConflictHeading"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: Theme.status.headingSpacing

                    PlainText {
                        text: "Conflicts"
                        font.pixelSize: Theme.status.headingFontSize
                        font.weight: Theme.controls.semibold
                        color: Theme.warningTextBrush
                    }
                    PlainText {
                        text: "·"
                        font.pixelSize: Theme.status.headingFontSize
                        color: Theme.mutedBrush
                    }
                    PlainText {
                        objectName: "ConflictGroupCount"
                        text: panel.resolution !== null ? String(panel.resolution.conflicts.count) : "0"
                        font.pixelSize: Theme.status.headingFontSize
                        color: Theme.mutedBrush
                    }
                }
                PlainText {
                    Layout.alignment: Qt.AlignVCenter
                    text: "Not stageable here"
                    font.pixelSize: Theme.merge.groupNoteFontSize
                    color: Theme.mutedBrush
                }
            }
            ScrollView {
                objectName: "ConflictRowsScroller"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(conflictRows.implicitHeight, Theme.merge.groupMaxHeight)
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                clip: true

                Column {
                    id: conflictRows
                    objectName: "ConflictRows"
                    width: parent.width

                    Repeater {
                        model: panel.resolution !== null ? panel.resolution.conflicts : null

                        delegate: Item {
                            id: conflictRow
                            required property conflictRow row
                            objectName: "ConflictGroupRow"
                            width: conflictRow.parent !== null ? conflictRow.parent.width : 0
                            implicitHeight: conflictCells.implicitHeight + 2 * Theme.merge.groupRowPaddingV

                            HoverHandler {
                                id: conflictHover
                            }
                            PlainToolTip {
                                shown: conflictHover.hovered
                                text: conflictRow.row.pathText
                            }
                            RowLayout {
                                id: conflictCells
                                anchors {
                                    fill: parent
                                    leftMargin: Theme.merge.groupRowPaddingH
                                    rightMargin: Theme.merge.groupRowPaddingH
                                    topMargin: Theme.merge.groupRowPaddingV
                                    bottomMargin: Theme.merge.groupRowPaddingV
                                }
                                spacing: Theme.merge.groupRowSpacing

                                PlainText {
                                    Layout.preferredWidth: Theme.status.codeColumnWidth
                                    text: "!"
                                    font.pixelSize: Theme.merge.groupRowFontSize
                                    font.bold: true
                                    color: Theme.warningTextBrush
                                }
                                PlainText {
                                    objectName: "ConflictGroupPath"
                                    Layout.fillWidth: true
                                    text: conflictRow.row.pathText
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.merge.groupRowFontSize
                                    color: Theme.mutedBrush
                                }
                                PlainText {
                                    objectName: "ConflictGroupBlocks"
                                    text: conflictRow.row.blocksText
                                    font.pixelSize: Theme.merge.groupNoteFontSize
                                    color: Theme.mutedBrush
                                }
                                // Selects this conflict and goes to the running operation's page.
                                CommandButton {
                                    objectName: "ConflictGroupResolve"
                                    Layout.alignment: Qt.AlignVCenter
                                    StyleClass.names: ["link"]
                                    visible: panel.resolution !== null && panel.resolution.hasView
                                    text: panel.resolution !== null ? panel.resolution.resolveText : ""
                                    font.pixelSize: Theme.merge.groupLinkFontSize
                                    command: panel.resolution !== null ? panel.resolution.showConflictCommand : null
                                    commandParameter: conflictRow.row
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    // The staged side's unstage button; its tip also shows while the button is disabled.
    Component {
        id: unstageAction

        Item {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: unstageButton.implicitWidth
            implicitHeight: unstageButton.implicitHeight

            CommandButton {
                id: unstageButton
                objectName: "UnstageButton"
                anchors.fill: parent
                text: panel.commit !== null ? panel.commit.unstageActionText : ""
                font.pixelSize: Theme.status.actionFontSize
                leftPadding: Theme.status.actionPaddingH
                rightPadding: Theme.status.actionPaddingH
                topPadding: Theme.status.actionPaddingV
                bottomPadding: Theme.status.actionPaddingV
                command: panel.commit !== null ? panel.commit.unstageSelectedCommand : null
            }
            HoverHandler {
                id: unstageHover
            }
            PlainToolTip {
                objectName: "UnstageButtonToolTip"
                shown: unstageHover.hovered
                control: unstageButton
                text: panel.commit !== null ? panel.commit.unstageTip : ""
            }
        }
    }
    // The unstaged side's discard and stage buttons.
    Component {
        id: stageActions

        RowLayout {
            Layout.alignment: Qt.AlignVCenter
            spacing: 0

            IconButton {
                objectName: "DiscardButton"
                Layout.rightMargin: Theme.status.discardMarginRight
                StyleClass.names: ["headerdiscard"]
                command: panel.discard !== null ? panel.discard.discardSelectedCommand : null
                toolTip: "Discard the working tree changes in the selected files"
                accessibleName: "Discard selected"
                iconKind: "discard"
                iconSize: Theme.status.discardIconSize
            }
            CommandButton {
                objectName: "StageButton"
                text: panel.commit !== null ? panel.commit.stageActionText : ""
                font.pixelSize: Theme.status.actionFontSize
                leftPadding: Theme.status.actionPaddingH
                rightPadding: Theme.status.actionPaddingH
                topPadding: Theme.status.actionPaddingV
                bottomPadding: Theme.status.actionPaddingV
                command: panel.commit !== null ? panel.commit.stageSelectedCommand : null
                toolTip: "Stage every current change in the selected files"
            }
        }
    }

    StatusRowMenu {
        id: rowMenu
        objectName: panel.side + "RowMenu"

        // The ignore choices of the row, offered only for a row that has any.
        onAboutToShow: {
            if (panel.ignoreMenu === null)
                return;
            const offers = rowMenu.hasRow && rowMenu.row.offersIgnore;
            const placed = rowMenu.indexOfMenu(panel.ignoreMenu) >= 0;
            if (offers && !placed)
                rowMenu.insertMenu(4, panel.ignoreMenu);
            else if (!offers && placed)
                rowMenu.takeMenu(rowMenu.indexOfMenu(panel.ignoreMenu));
        }
        // The item that opens the ignore submenu.
        delegate: RowMenuItem {
            iconKind: "blocked"
        }
        function indexOfMenu(menu: Menu): int {
            for (let at = 0; at < rowMenu.count; ++at)
                if (rowMenu.menuAt(at) === menu)
                    return at;
            return -1;
        }

        RowMenuItem {
            objectName: "OpenSubmoduleItem"
            text: "Open submodule"
            iconKind: "open"
            visible: rowMenu.hasRow && rowMenu.row.submoduleIsCheckedOut
            command: panel.files !== null ? panel.files.openSubmoduleCommand : null
            commandParameter: rowMenu.row
        }
        RowMenuItem {
            objectName: "OpenItem"
            text: "Open"
            iconKind: "external"
            visible: rowMenu.hasRow && rowMenu.row.isFile
            command: panel.files !== null ? panel.files.openCommand : null
            commandParameter: rowMenu.row
        }
        RowMenuItem {
            objectName: "RevealItem"
            text: "Open in file manager"
            iconKind: "folder"
            visible: rowMenu.hasRow && rowMenu.row.isFile
            command: panel.files !== null ? panel.files.revealCommand : null
            commandParameter: rowMenu.row
        }
        RowMenuItem {
            objectName: "CopyPathItem"
            text: "Copy path"
            iconKind: "link"
            command: panel.files !== null ? panel.files.copyPathCommand : null
            commandParameter: rowMenu.row
        }
        MenuSeparator {}
        RowMenuItem {
            objectName: "FileHistoryItem"
            text: "File history"
            iconKind: "history"
            command: panel.page.history !== null ? panel.page.history.showStatusHistoryCommand : null
            commandParameter: rowMenu.row
        }
        RowMenuItem {
            objectName: "BlameItem"
            text: "Blame"
            iconKind: "commit"
            command: panel.page.blame !== null ? panel.page.blame.blameStatusCommand : null
            commandParameter: rowMenu.row
        }
    }

    // The side's own parts: the buttons of its header; on the unstaged side also the conflict group above the
    // header, discard after the file actions, and the ignore submenu the menu places when it opens.
    Component.onCompleted: {
        if (panel.staged) {
            unstageAction.createObject(header.row);
            return;
        }
        stageActions.createObject(header.row);
        conflictGroup.createObject(groupSlot);
        // Made in the menu's list, an item, which insertItem places them in.
        rowMenu.insertItem(5, discardItem.createObject(rowMenu.contentItem));
        rowMenu.insertItem(6, separator.createObject(rowMenu.contentItem));
        panel.ignoreMenu = ignoreChoices.createObject(panel);
    }
    Component {
        id: separator

        MenuSeparator {}
    }
    Component {
        id: discardItem

        RowMenuItem {
            objectName: "DiscardItem"
            text: "Discard"
            iconKind: "discard"
            StyleClass.names: ["danger"]
            command: panel.discard !== null ? panel.discard.discardSelectedCommand : null
        }
    }
    // An ignore choice of the row: shown only where the row offers it.
    component IgnoreChoice: RowMenuItem {
        id: ignoreChoice

        property var choice

        visible: ignoreChoice.text.length > 0
        command: panel.files !== null ? panel.files.ignoreCommand : null
        commandParameter: ignoreChoice.choice
    }
    Component {
        id: ignoreChoices

        Menu {
            objectName: "IgnoreMenu"
            title: "Ignore"
            StyleClass.names: ["actions"]

            IgnoreChoice {
                objectName: "IgnoreFileItem"
                text: rowMenu.hasRow ? rowMenu.row.ignoreFileLabel : ""
                choice: rowMenu.hasRow ? rowMenu.row.ignoreFile : undefined
            }
            IgnoreChoice {
                objectName: "IgnoreExtensionItem"
                text: rowMenu.hasRow ? rowMenu.row.ignoreExtensionLabel : ""
                choice: rowMenu.hasRow ? rowMenu.row.ignoreExtension : undefined
            }
            IgnoreChoice {
                objectName: "IgnoreFolderItem"
                text: rowMenu.hasRow ? rowMenu.row.ignoreFolderLabel : ""
                choice: rowMenu.hasRow ? rowMenu.row.ignoreFolder : undefined
            }
        }
    }
}
