pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The details of the commit chosen in the history list, under it: an invitation while nothing is chosen; otherwise
// the header (the full id, author line, co-authors, signature, message and what the commit is compared with, and the
// commit actions), a divider, and below it the commit's changed files beside the diff of the chosen file. Each file
// row has a menu of the actions over that file's version in the commit. While a stash is previewed as a commit, its
// title stands above the id and Apply and Drop take the place of the commit actions.
Item {
    id: panel

    property HistoryViewModel history: null
    property FileActionsViewModel files: null
    property BlameViewModel blame: null
    property LayoutPreferences layout: null
    // The previewed stash, when there is one.
    property StashViewModel stash: null
    // What the commit actions menu runs on the commit selected in the history.
    property BranchesViewModel branches: null
    property TagsViewModel tags: null
    property RevertViewModel revert: null
    property CherryPickViewModel cherryPick: null
    property ResetViewModel reset: null
    property RewriteViewModel rewrite: null

    readonly property CommitDetailsViewModel details: panel.history !== null ? panel.history.details : null
    readonly property CommitPanel shown: panel.details !== null ? panel.details.panel : null
    readonly property DiffViewModel diff: panel.details !== null ? panel.details.diff : null
    readonly property bool previewsStash: panel.stash !== null && panel.stash.isStashPreview

    // Chooses the file at the position of the list (kept inside it).
    function choose(position: int) {
        if (panel.shown === null || panel.shown.files.count === 0)
            return;
        panel.shown.selectedIndex = Math.max(0, Math.min(position, panel.shown.files.count - 1));
        fileList.positionViewAtIndex(panel.shown.selectedIndex, ListView.Contain);
    }
    // Chooses the row, as the menu of a row not chosen yet does first, and opens its menu at the row.
    function openFileMenu(position: int, item: Item) {
        panel.choose(position);
        if (panel.shown !== null && panel.shown.selectedFile !== undefined)
            fileMenu.openOn(panel.shown.selectedFile, item, fileList);
    }

    clip: true

    // No commit chosen.
    EmptyState {
        objectName: "CommitDetailsEmpty"
        anchors.centerIn: parent
        spacing: Theme.history.emptySpacing
        visible: panel.details === null || !panel.details.hasSubject
        wraps: false
        iconKind: "commit"
        iconSize: Theme.history.emptyIconSize
        title: "Select a commit to explore"
        titleSize: Theme.history.emptyTitleFontSize
        sentence: "Its files and changes will appear here."
        sentenceSize: Theme.history.emptyTextFontSize
    }

    RatioGrid {
        id: panels
        objectName: "CommitDetailsPanels"
        anchors.fill: parent
        visible: panel.details !== null && panel.details.hasSubject
        orientation: Qt.Vertical
        defaultRatio: Theme.details.messageRatio
        firstPaneLength: panel.layout !== null ? panel.layout.commitMessageHeight : -1
        onFirstPaneLengthChanged: {
            if (panel.layout !== null && panel.layout.commitMessageHeight !== firstPaneLength)
                panel.layout.commitMessageHeight = firstPaneLength;
        }

        // The header: the commit's texts and the actions.
        Rectangle {
            objectName: "CommitHeader"
            color: Theme.chromeBrush
            clip: true

            GridLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.details.headerPaddingH
                anchors.rightMargin: Theme.details.headerPaddingH
                anchors.topMargin: Theme.details.headerPaddingV
                anchors.bottomMargin: Theme.details.headerPaddingV
                columns: 2
                columnSpacing: Theme.details.headerColumnSpacing
                rowSpacing: 0

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: Theme.details.headerSpacing

                    TitleText {
                        objectName: "StashPreviewTitle"
                        Layout.fillWidth: true
                        visible: panel.previewsStash
                        text: panel.stash !== null ? panel.stash.stashPreviewTitle : ""
                        font.pixelSize: Theme.details.headingFontSize
                        color: Theme.accentBrush
                    }
                    TextEdit {
                        id: heading
                        objectName: "CommitHeading"
                        Layout.fillWidth: true
                        text: panel.shown !== null ? panel.shown.heading : ""
                        textFormat: TextEdit.PlainText
                        // Selectable, so not a PlainText: its hidden marks are written out the same way.
                        onTextChanged: VisibleText.keep(heading)
                        Component.onCompleted: VisibleText.keep(heading)
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.NoWrap
                        clip: true
                        font.family: Theme.controls.fontFamily
                        font.pixelSize: Theme.details.headingFontSize
                        font.weight: Theme.controls.semibold
                        color: Theme.textBrush
                        selectionColor: Theme.selectedBrush
                        selectedTextColor: Theme.textBrush

                        HoverHandler {
                            id: headingHover
                        }
                        PlainToolTip {
                            shown: headingHover.hovered
                            text: heading.text
                        }
                    }
                    DetailLine {
                        objectName: "CommitIdentity"
                        text: panel.shown !== null ? panel.shown.identity : ""
                    }
                    DetailLine {
                        objectName: "CommitCoAuthorText"
                        text: panel.shown !== null ? panel.shown.coAuthorText : ""
                        visible: text.length > 0
                    }
                    MessageLine {
                        objectName: "CommitSignatureText"
                        text: panel.shown !== null ? panel.shown.signature : ""
                        font.pixelSize: Theme.details.lineFontSize
                        color: Theme.mutedBrush
                    }
                }
                // The commit actions, or the stash's while one is previewed, in the same place.
                Item {
                    Layout.alignment: Qt.AlignTop | Qt.AlignRight
                    implicitWidth: panel.previewsStash ? stashActions.implicitWidth : actionsButton.implicitWidth
                    implicitHeight: panel.previewsStash ? stashActions.implicitHeight : actionsButton.implicitHeight

                    CommandButton {
                        id: actionsButton
                        objectName: "CommitActionsButton"
                        anchors.top: parent.top
                        anchors.right: parent.right
                        anchors.topMargin: Theme.history.moreMarginTop
                        anchors.rightMargin: Theme.history.moreMarginRight
                        visible: !panel.previewsStash
                        // It opens the menu rather than running a command, so nothing turns it off.
                        enabled: true
                        StyleClass.names: ["more"]
                        toolTip: "Commit actions"
                        accessibleName: "Commit actions"
                        contentItem: LineIcon {
                            implicitWidth: Theme.details.moreIconSize
                            implicitHeight: Theme.details.moreIconSize
                            kind: "more"
                            foreground: actionsButton.StyleClass.icon
                        }
                        onClicked: actionsMenu.popup(actionsButton, actionsButton.width - actionsMenu.width,
                                                     actionsButton.height)
                    }
                    Row {
                        id: stashActions
                        objectName: "StashActions"
                        anchors.top: parent.top
                        anchors.right: parent.right
                        visible: panel.previewsStash
                        spacing: Theme.details.stashSpacing

                        StashButton {
                            objectName: "ApplyStashButton"
                            text: "Apply"
                            iconKind: "pull"
                            iconBrush: Theme.accentBrush
                            toolTip: "Bring these changes back into the working tree; the entry is kept"
                            command: panel.stash !== null ? panel.stash.applyCommand : null
                            commandParameter: panel.stash !== null ? panel.stash.selectedStash : undefined
                        }
                        StashButton {
                            objectName: "DropStashButton"
                            text: "Drop"
                            iconKind: "trash"
                            iconBrush: Theme.diffRemovedBrush
                            toolTip: "Remove this entry from the stash list"
                            command: panel.stash !== null ? panel.stash.requestDropCommand : null
                            commandParameter: panel.stash !== null ? panel.stash.selectedStash : undefined
                        }
                    }
                }
                ScrollView {
                    id: messageScroll
                    objectName: "CommitMessageScroll"
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.topMargin: Theme.details.headerSpacing
                    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                    contentWidth: availableWidth

                    ColumnLayout {
                        width: messageScroll.availableWidth
                        spacing: Theme.details.headerSpacing

                        TextEdit {
                            id: body
                            objectName: "CommitBody"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: panel.shown !== null ? panel.shown.body : ""
                            textFormat: TextEdit.PlainText
                            onTextChanged: VisibleText.keep(body)
                            Component.onCompleted: VisibleText.keep(body)
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.Wrap
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: Theme.details.bodyFontSize
                            color: Theme.textBrush
                            selectionColor: Theme.selectedBrush
                            selectedTextColor: Theme.textBrush
                        }
                        DetailLine {
                            objectName: "CommitComparison"
                            text: panel.shown !== null ? panel.shown.comparison : ""
                            color: Theme.accentBrush
                        }
                    }
                }
            }
        }
        TippedSplitter {
            objectName: "CommitMessageDivider"
            Accessible.name: "Resize commit message"
            tip: "Drag to resize the message · Double-click to restore · Home/End to collapse"
        }
        // The changed files and the chosen file's diff.
        ColumnLayout {
            spacing: 0

            Item {
                Layout.fillWidth: true
                implicitHeight: Theme.details.busyHeight

                ThinProgressBar {
                    objectName: "CommitDetailsBusy"
                    anchors.fill: parent
                    visible: panel.details !== null && panel.details.isBusy
                }
            }
            RatioGrid {
                id: filePanels
                objectName: "HistoryFilePanels"
                Layout.fillWidth: true
                Layout.fillHeight: true
                ratio: panel.layout !== null ? panel.layout.diffFilesRatio : Theme.details.filesRatio
                onRatioChanged: {
                    if (panel.layout !== null && panel.layout.diffFilesRatio !== ratio)
                        panel.layout.diffFilesRatio = ratio;
                }

                ColumnLayout {
                    spacing: 0
                    clip: true

                    PlainText {
                        objectName: "CommitFileNotice"
                        Layout.fillWidth: true
                        Layout.leftMargin: Theme.details.noticePaddingH
                        Layout.rightMargin: Theme.details.noticePaddingH
                        Layout.topMargin: Theme.details.noticePaddingV
                        Layout.bottomMargin: Theme.details.noticePaddingV
                        text: panel.shown !== null ? panel.shown.fileNotice : ""
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.details.noticeFontSize
                        opacity: Theme.details.noticeOpacity
                    }
                    KeyedRowListView {
                        id: fileList
                        objectName: "CommitFilesList"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        rows: panel.shown !== null ? panel.shown.files : null
                        currentIndex: panel.shown !== null ? panel.shown.selectedIndex : -1
                        Accessible.name: "Commit changed files"

                        Keys.onUpPressed: panel.choose(fileList.currentIndex - 1)
                        Keys.onDownPressed: panel.choose(fileList.currentIndex + 1)
                        Keys.onPressed: event => {
                            if (event.key === Qt.Key_Home) {
                                panel.choose(0);
                            } else if (event.key === Qt.Key_End) {
                                panel.choose(fileList.count - 1);
                            } else if (event.key === Qt.Key_Menu
                                       || (event.key === Qt.Key_F10 && event.modifiers === Qt.ShiftModifier)) {
                                const row = fileList.currentIndex >= 0 ? fileList.itemAtIndex(fileList.currentIndex)
                                                                      : null;
                                if (row !== null)
                                    panel.openFileMenu(fileList.currentIndex, row);
                            } else {
                                return;
                            }
                            event.accepted = true;
                        }

                        rowDelegate: Rectangle {
                            id: fileRow
                            objectName: "CommitFileRow"

                            required property int index
                            required property string pathText
                            required property string status
                            required property string description
                            readonly property bool selected: ListView.isCurrentItem

                            width: ListView.view.width
                            height: Math.max(Theme.history.rowMinHeight,
                                             filePath.implicitHeight + 2 * Theme.history.rowPaddingV)
                            color: fileRow.selected ? Theme.selectedBrush
                                                    : (fileHover.hovered ? Theme.hoverBrush : Theme.details.fileRowRestBrush)
                            Accessible.name: fileRow.pathText
                            Accessible.role: Accessible.ListItem

                            HoverHandler {
                                id: fileHover
                            }
                            PlainToolTip {
                                shown: fileHover.hovered
                                text: fileRow.description
                            }
                            TapHandler {
                                acceptedButtons: Qt.LeftButton
                                onTapped: {
                                    fileList.forceActiveFocus();
                                    panel.choose(fileRow.index);
                                }
                            }
                            TapHandler {
                                acceptedButtons: Qt.RightButton
                                onTapped: {
                                    fileList.forceActiveFocus();
                                    panel.openFileMenu(fileRow.index, fileRow);
                                }
                            }
                            PlainText {
                                objectName: "CommitFileStatus"
                                x: Theme.history.rowPaddingH
                                width: Theme.details.fileStatusWidth - Theme.history.rowPaddingH
                                anchors.verticalCenter: parent.verticalCenter
                                text: fileRow.status
                                font.pixelSize: Theme.details.fileStatusFontSize
                                color: Theme.accentBrush
                            }
                            PlainText {
                                id: filePath

                                objectName: "CommitFilePath"
                                x: Theme.details.fileStatusWidth
                                width: parent.width - x - Theme.history.rowPaddingH
                                anchors.verticalCenter: parent.verticalCenter
                                text: fileRow.pathText
                                elide: Text.ElideRight
                                font.pixelSize: Theme.details.filePathFontSize
                            }
                        }
                    }
                }
                TippedSplitter {
                    objectName: "HistoryFilesDivider"
                    Accessible.name: "Resize commit files and diff"
                    tip: "Drag to resize · Double-click to restore · Home/End to collapse"
                }
                ColumnLayout {
                    spacing: 0
                    clip: true

                    DiffNotice {
                        objectName: "CommitDiffNotice"
                        Layout.fillWidth: true
                        marginH: Theme.details.noticePaddingH
                        marginV: Theme.details.noticePaddingV
                        diff: panel.diff
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.preferredHeight: Theme.details.busyHeight

                        ThinProgressBar {
                            objectName: "CommitDiffBusy"
                            anchors.fill: parent
                            visible: panel.diff !== null && panel.diff.isBusy
                        }
                    }
                    DiffPane {
                        objectName: "CommitDiffView"
                        layout: panel.layout
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        visible: panel.shown !== null && panel.shown.hasSelection
                        document: panel.diff !== null ? panel.diff.presentation : undefined
                    }
                }
            }
        }
    }

    // The commit actions, each over the commit selected in the history.
    Menu {
        id: actionsMenu
        objectName: "CommitActionsMenu"
        StyleClass.names: ["actions"]
        PopupPlacement.anchor: actionsButton

        RowMenuItem {
            objectName: "CommitCreateBranchItem"
            text: "Create branch"
            iconKind: "branch"
            command: panel.branches !== null ? panel.branches.createBranchFromCommitCommand : null
        }
        RowMenuItem {
            objectName: "CommitCreateTagItem"
            text: "Create tag"
            iconKind: "tag"
            command: panel.tags !== null ? panel.tags.openCreateTagCommand : null
        }
        MenuSeparator {}
        RowMenuItem {
            objectName: "CommitRevertItem"
            text: "Revert"
            iconKind: "discard"
            command: panel.revert !== null ? panel.revert.requestRevertCommand : null
        }
        RowMenuItem {
            objectName: "CommitCherryPickItem"
            text: "Cherry-pick"
            iconKind: "cherrypick"
            command: panel.cherryPick !== null ? panel.cherryPick.requestCherryPickCommand : null
        }
        MenuSeparator {}
        RowMenuItem {
            objectName: "CommitResetItem"
            text: "Reset current branch to here"
            iconKind: "reset"
            command: panel.reset !== null ? panel.reset.requestResetCommand : null
        }
        RowMenuItem {
            objectName: "CommitEditCommitsItem"
            text: "Edit commits from here"
            iconKind: "rebase"
            command: panel.rewrite !== null ? panel.rewrite.requestRewriteCommand : null
        }
        MenuSeparator {}
        RowMenuItem {
            objectName: "CommitCopyShaItem"
            text: "Copy SHA"
            iconKind: "link"
            command: panel.history !== null ? panel.history.copyCommitIdCommand : null
        }
    }

    // The actions over the chosen file's version in the commit.
    CommitFileRowMenu {
        id: fileMenu
        objectName: "CommitFileMenu"

        RowMenuItem {
            objectName: "OpenCommitFileItem"
            iconKind: "external"
            text: "Open"
            command: panel.files !== null ? panel.files.openCommand : null
            commandParameter: fileMenu.hasRow ? fileMenu.row.path : undefined
        }
        RowMenuItem {
            objectName: "RevealCommitFileItem"
            iconKind: "folder"
            text: "Open in file manager"
            command: panel.files !== null ? panel.files.revealCommand : null
            commandParameter: fileMenu.hasRow ? fileMenu.row.path : undefined
        }
        RowMenuItem {
            objectName: "CopyCommitFilePathItem"
            iconKind: "link"
            text: "Copy path"
            command: panel.files !== null ? panel.files.copyPathCommand : null
            commandParameter: fileMenu.hasRow ? fileMenu.row.path : undefined
        }
        MenuSeparator {}
        RowMenuItem {
            objectName: "SaveVersionItem"
            iconKind: "file"
            text: "Save this version"
            command: panel.files !== null ? panel.files.saveVersionCommand : null
            commandParameter: fileMenu.row
        }
        RowMenuItem {
            objectName: "RestoreVersionItem"
            iconKind: "reset"
            text: "Restore this version"
            command: panel.files !== null ? panel.files.requestRestoreCommand : null
            commandParameter: fileMenu.row
        }
        RowMenuItem {
            objectName: "RevertFileItem"
            iconKind: "discard"
            text: "Revert changes in this file"
            command: panel.files !== null ? panel.files.revertFileCommand : null
            commandParameter: fileMenu.row
        }
        MenuSeparator {}
        RowMenuItem {
            objectName: "CommitFileHistoryItem"
            iconKind: "history"
            text: "File history"
            command: panel.history !== null ? panel.history.showCommitFileHistoryCommand : null
            commandParameter: fileMenu.row
        }
        RowMenuItem {
            objectName: "BlameCommitFileItem"
            iconKind: "commit"
            text: "Blame"
            command: panel.blame !== null ? panel.blame.blameCommitFileCommand : null
            commandParameter: fileMenu.row
        }
    }

    // A stash action: its icon beside its label.
    component StashButton: CommandButton {
        id: stashButton

        property string iconKind: ""
        property color iconBrush: Theme.accentBrush

        font.family: Theme.controls.fontFamily
        font.pixelSize: Theme.details.stashFontSize
        leftPadding: Theme.details.stashPaddingH
        rightPadding: Theme.details.stashPaddingH
        topPadding: Theme.details.stashPaddingV
        bottomPadding: Theme.details.stashPaddingV
        contentItem: LineIconLabel {
            spacing: Theme.details.stashSpacing
            iconSize: Theme.details.stashIconSize
            iconKind: stashButton.iconKind
            iconColor: stashButton.iconBrush
            label: stashButton.text
            font: stashButton.font
        }
    }
    // A line of the header, cut at the width; its tool tip shows it whole.
    component DetailLine: PlainText {
        id: line

        Layout.fillWidth: true
        elide: Text.ElideRight
        font.pixelSize: Theme.details.lineFontSize

        HoverHandler {
            id: lineHover
        }
        PlainToolTip {
            shown: lineHover.hovered && line.text.length > 0
            text: line.text
        }
    }
}
