pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The commit list of the History and Search pages: a tool bar (the title, the file-history chip or the search box
// with its button, Cancel while a read offers it, the branch-scope toggle), the column header, a thin busy bar, the
// commit rows (graph, author, short id, reference badges with the message, date) and a footer with the page's
// message and count. Scrolled to within a viewport of its end, it asks for the next page. Everything it shows is
// plain text.
Item {
    id: panel

    property HistoryViewModel history: null
    property Command cancel: null
    // The commit HEAD points to, whose row's graph cell rings the dot.
    property GoToCommitViewModel goTo: null
    // The commit actions of the row menu: revert, cherry-pick, reset and edit commits from the selected commit.
    property RevertViewModel revert: null
    property CherryPickViewModel cherryPick: null
    property ResetViewModel reset: null
    property RewriteViewModel rewrite: null
    readonly property HistoryList commits: history !== null ? history.commits : null
    // The branch, tag and go-to actions on the chosen commit.
    property Command createBranchCommand: null
    property Command createTagCommand: null
    property Command goToCommand: null
    readonly property bool showsGraph: history !== null && history.showsGraph
    // The graph column's width before its gap: the graph's cells, and never less than the caption above them, so
    // the caption keeps its gap to "Author" and the rows line up under the header.
    readonly property real graphColumnWidth: Math.max(graphWidth.implicitWidth, graphCaption.implicitWidth)

    // Asks for the next page once the end of the list is at most one viewport below what is shown.
    function loadMoreWhenNearEnd() {
        if (panel.history === null || list.height <= 0)
            return;
        const remaining = list.contentHeight - list.contentY - list.height;
        if (remaining > list.height)
            return;
        const more = panel.history.loadMoreHistoryCommand;
        if (more.canExecute())
            more.execute();
    }
    // Makes the commit at the position the selected one (clamped to the list).
    function select(position: int) {
        if (panel.history === null || panel.commits === null || panel.commits.count === 0)
            return;
        const clamped = Math.max(0, Math.min(position, panel.commits.count - 1));
        panel.history.selectedIndex = clamped;
        list.positionViewAtIndex(clamped, ListView.Contain);
    }
    function openRowMenu(position: int, item: Item, x: real, y: real) {
        panel.select(position);
        rowMenu.caption = panel.commits !== null ? panel.commits.captionAt(position) : "";
        const at = item.mapToItem(null, x, y);
        rowMenu.popup(at.x, at.y);
    }

    clip: true

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The tool bar.
        HeaderStrip {
            Layout.fillWidth: true
            divided: false
            paddingH: Theme.history.barPaddingH
            paddingV: Theme.history.barPaddingV
            spacing: Theme.history.barSpacing

            PlainText {
                objectName: "HistoryTitle"
                Layout.alignment: Qt.AlignVCenter
                text: panel.history !== null ? panel.history.title : ""
                font.pixelSize: Theme.history.titleFontSize
                font.weight: Theme.controls.semibold
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                implicitHeight: Math.max(chip.implicitHeight, searchEditor.implicitHeight)

                Rectangle {
                    id: chip
                    objectName: "FileHistoryChip"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: panel.history !== null && panel.history.filePath.length > 0
                    width: Math.min(parent.width, chipRow.implicitWidth + Theme.history.chipPaddingLeft
                                    + Theme.history.chipPaddingRight)
                    implicitHeight: chipRow.implicitHeight + 2 * Theme.history.chipPaddingTop
                    radius: Theme.history.chipRadius
                    color: Theme.accentTintBrush

                    Row {
                        id: chipRow
                        x: Theme.history.chipPaddingLeft
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.history.chipSpacing

                        LineIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Theme.history.chipIconSize
                            height: Theme.history.chipIconSize
                            kind: "file"
                            foreground: Theme.accentBrush
                        }
                        PlainText {
                            objectName: "FileHistoryPath"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, chip.parent.width - Theme.history.chipPaddingLeft
                                            - Theme.history.chipPaddingRight - Theme.history.chipIconSize
                                            - clearFileHistory.implicitWidth - 2 * Theme.history.chipSpacing)
                            text: panel.history !== null ? panel.history.filePath : ""
                            elide: Text.ElideRight
                            font.pixelSize: Theme.history.chipFontSize
                        }
                        CommandButton {
                            id: clearFileHistory
                            objectName: "ClearFileHistoryButton"
                            anchors.verticalCenter: parent.verticalCenter
                            StyleClass.names: ["chipclose"]
                            command: panel.history !== null ? panel.history.clearFileHistoryCommand : null
                            toolTip: "Show the whole history"
                            accessibleName: "Show the whole history"
                            contentItem: LineIcon {
                                implicitWidth: Theme.history.chipCloseIconSize
                                implicitHeight: Theme.history.chipCloseIconSize
                                kind: "close"
                                foreground: Theme.mutedBrush
                            }
                        }
                    }
                }
                TextField {
                    id: searchEditor
                    objectName: "HistorySearchEditor"
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                    visible: panel.history !== null && panel.history.isSearch
                    text: panel.history !== null ? panel.history.searchQuery : ""
                    onTextEdited: {
                        if (panel.history !== null)
                            panel.history.searchQuery = text;
                    }
                    Accessible.name: "Search history"
                    placeholderText: "Search SHA, full message or author"
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: Theme.history.editorFontSize
                    maximumLength: Theme.history.searchMaxLength
                    Keys.onReturnPressed: event => {
                        const search = panel.history !== null ? panel.history.searchHistoryCommand : null;
                        if (search !== null && search.canExecute())
                            search.execute();
                        event.accepted = true;
                    }
                    Keys.onEnterPressed: event => Keys.returnPressed(event)
                }
            }
            CommandButton {
                objectName: "HistorySearchButton"
                Layout.alignment: Qt.AlignVCenter
                visible: panel.history !== null && panel.history.isSearch
                text: "Search"
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.history.editorFontSize
                command: panel.history !== null ? panel.history.searchHistoryCommand : null
            }
            CommandButton {
                id: cancelButton
                objectName: "HistoryCancelButton"
                Layout.alignment: Qt.AlignVCenter
                StyleClass.names: ["scope"]
                visible: panel.history !== null && panel.history.showHistoryCancel
                command: panel.cancel
                text: "Cancel"
                accessibleName: "Cancel"
                font.family: Theme.controls.fontFamily
                font.pixelSize: Theme.history.editorFontSize
                contentItem: LineIconLabel {
                    spacing: Theme.history.cancelSpacing
                    iconSize: Theme.history.cancelIconSize
                    iconKind: "close"
                    iconColor: Theme.mutedBrush
                    label: cancelButton.text
                    font: cancelButton.font
                }
            }
            CommandButton {
                id: scopeButton
                objectName: "HistoryScopeButton"
                readonly property bool active: panel.history !== null && !panel.history.historyAllBranches
                Layout.alignment: Qt.AlignVCenter
                StyleClass.names: active ? ["scope", "active"] : ["scope"]
                command: panel.history !== null ? panel.history.toggleHistoryScopeCommand : null
                toolTip: panel.history !== null ? panel.history.historyScopeTip : ""
                accessibleName: "Show only the current branch"
                contentItem: LineIcon {
                    objectName: "HistoryScopeGlyph"
                    implicitWidth: Theme.history.scopeIconSize
                    implicitHeight: Theme.history.scopeIconSize
                    kind: "branch"
                    foreground: scopeButton.active ? Theme.accentBrush : Theme.mutedBrush
                    opacity: scopeButton.active ? 1 : Theme.history.scopeIdleOpacity
                }
            }
        }

        // The column header.
        Rectangle {
            objectName: "HistoryHeader"
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 2 * Theme.history.headerPaddingV + 2 * Theme.shell.dividerWidth
            color: Theme.chromeBrush

            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: Theme.shell.dividerWidth
                color: Theme.dividerBrush
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: Theme.shell.dividerWidth
                color: Theme.dividerBrush
            }
            RowLayout {
                id: header
                anchors {
                    fill: parent
                    leftMargin: Theme.history.headerPaddingH
                    rightMargin: Theme.history.headerPaddingH
                    topMargin: Theme.history.headerPaddingV + Theme.shell.dividerWidth
                    bottomMargin: Theme.history.headerPaddingV + Theme.shell.dividerWidth
                }
                spacing: 0

                // As wide as the page's graph cells.
                CommitGraphCell {
                    id: graphWidth
                    visible: false
                    graph: panel.commits
                }
                HeaderText {
                    id: graphCaption
                    objectName: "GraphCaption"
                    visible: panel.showsGraph
                    Layout.preferredWidth: panel.graphColumnWidth + Theme.history.graphGap
                    Layout.minimumWidth: panel.graphColumnWidth + Theme.history.graphGap
                    Layout.rightMargin: 0
                    text: "Graph"
                }
                HeaderText {
                    Layout.preferredWidth: Theme.history.authorWidth
                    Layout.minimumWidth: Theme.history.authorWidth
                    text: "Author"
                }
                HeaderText {
                    Layout.preferredWidth: Theme.history.idWidth
                    Layout.minimumWidth: Theme.history.idWidth
                    text: "Commit"
                }
                HeaderText {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 0
                    Layout.minimumWidth: 0
                    text: "Message"
                }
                HeaderText {
                    Layout.preferredWidth: Theme.history.dateWidth
                    Layout.minimumWidth: Theme.history.dateWidth
                    text: "Date"
                }
            }
        }

        // The busy bar.
        Item {
            Layout.fillWidth: true
            implicitHeight: Theme.history.busyHeight

            ProgressBar {
                objectName: "HistoryBusy"
                anchors.fill: parent
                indeterminate: true
                visible: panel.history !== null && panel.history.isHistoryBusy
            }
        }

        KeyedRowListView {
            id: list
            objectName: "HistoryList"
            focus: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            reuseItems: true
            currentIndex: panel.history !== null ? panel.history.selectedIndex : -1
            rows: panel.commits
            Accessible.name: "Commit history"

            onContentYChanged: panel.loadMoreWhenNearEnd()
            onContentHeightChanged: panel.loadMoreWhenNearEnd()
            onHeightChanged: panel.loadMoreWhenNearEnd()

            Keys.onUpPressed: panel.select(list.currentIndex - 1)
            Keys.onDownPressed: panel.select(list.currentIndex + 1)
            Keys.onPressed: event => {
                const page = Math.max(1, Math.floor(list.height / Theme.history.commitRowMinHeight));
                if (event.key === Qt.Key_Home) {
                    panel.select(0);
                } else if (event.key === Qt.Key_End) {
                    panel.select(panel.commits !== null ? panel.commits.count - 1 : 0);
                } else if (event.key === Qt.Key_PageDown) {
                    panel.select(list.currentIndex + page);
                } else if (event.key === Qt.Key_PageUp) {
                    panel.select(list.currentIndex - page);
                } else if (event.key === Qt.Key_Menu
                           || (event.key === Qt.Key_F10 && event.modifiers === Qt.ShiftModifier)) {
                    const row = list.currentIndex >= 0 ? list.itemAtIndex(list.currentIndex) : null;
                    if (row !== null)
                        panel.openRowMenu(list.currentIndex, row, 0, row.height);
                } else {
                    return;
                }
                event.accepted = true;
            }

            rowDelegate: Rectangle {
                id: row
                objectName: "HistoryRow"

                required property int index
                required property string id
                required property string shortId
                required property string subject
                required property string author
                required property string dateText
                required property string caption
                // refBadgeRow values, for the badges' repeater: Qt 6.4 holds a list of value types only as a var.
                required property var refs
                required property bool hasOriginalPath
                required property string originalPathText
                readonly property bool selected: ListView.isCurrentItem

                width: ListView.view.width
                implicitHeight: Math.max(Theme.history.commitRowMinHeight, cells.implicitHeight)
                color: row.selected ? Theme.selectedBrush : (rowHover.hovered ? Theme.hoverBrush : Theme.surfaceBrush)
                Accessible.name: row.caption
                Accessible.role: Accessible.ListItem

                HoverTip {
                    id: rowHover
                    text: row.subject
                }
                TapHandler {
                    acceptedButtons: Qt.LeftButton
                    onTapped: {
                        list.forceActiveFocus();
                        panel.select(row.index);
                    }
                    // The tap before selected the row: go to that commit.
                    onDoubleTapped: {
                        if (panel.goToCommand !== null)
                            panel.goToCommand.execute();
                    }
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: eventPoint => {
                        list.forceActiveFocus();
                        panel.openRowMenu(row.index, row, eventPoint.position.x, eventPoint.position.y);
                    }
                }

                RowLayout {
                    id: cells
                    anchors {
                        fill: parent
                        leftMargin: Theme.history.commitRowPaddingH
                        rightMargin: Theme.history.commitRowPaddingH
                    }
                    spacing: 0

                    CommitGraphCell {
                        objectName: "CommitGraphCell"
                        Layout.fillHeight: true
                        Layout.preferredWidth: panel.graphColumnWidth
                        Layout.rightMargin: Theme.history.graphGap
                        visible: panel.showsGraph
                        commitId: row.id
                        graph: panel.commits
                        head: panel.goTo !== null ? panel.goTo.currentHeadId : ""
                    }
                    RowText {
                        objectName: "CommitAuthor"
                        Layout.preferredWidth: Theme.history.authorWidth - Theme.history.authorGap
                        Layout.minimumWidth: Theme.history.authorWidth - Theme.history.authorGap
                        Layout.rightMargin: Theme.history.authorGap
                        text: row.author
                    }
                    RowText {
                        objectName: "CommitShortId"
                        Layout.preferredWidth: Theme.history.idWidth
                        Layout.minimumWidth: Theme.history.idWidth
                        text: row.shortId
                        font.pixelSize: Theme.history.idFontSize
                        color: Theme.accentBrush
                    }
                    // The message cell takes what the fixed columns leave, however many badges the commit has: the
                    // badges keep their widths from the left and are cut at the cell's end, the subject takes the
                    // rest, down to nothing.
                    Item {
                        id: messageCell
                        objectName: "CommitMessageCell"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 0
                        Layout.minimumWidth: 0
                        Layout.rightMargin: Theme.history.messageGap
                        implicitHeight: message.implicitHeight
                        clip: true

                        Row {
                            id: message
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: Theme.history.badgeMarginRight

                            Repeater {
                                model: row.refs
                                // Centred by its own y: a delegate the repeater lets go of has no parent.
                                delegate: RefBadge {
                                    required property refBadgeRow modelData
                                    y: (message.height - height) / 2
                                    ref: modelData
                                }
                            }
                            Rectangle {
                                objectName: "PathBadge"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: row.hasOriginalPath
                                implicitWidth: pathText.implicitWidth + 2 * Theme.history.badgePaddingH
                                implicitHeight: Theme.history.badgeHeight
                                radius: Theme.history.badgeRadius
                                color: Theme.surfaceBrush
                                border.width: Theme.history.badgeBorder
                                border.color: Theme.dividerBrush

                                PlainText {
                                    id: pathText
                                    anchors.centerIn: parent
                                    text: row.originalPathText
                                    font.pixelSize: Theme.history.badgeFontSize
                                    color: Theme.mutedBrush
                                }
                            }
                            PlainText {
                                objectName: "CommitSubject"
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.max(0, messageCell.width - x)
                                text: row.subject
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: Theme.history.rowFontSize
                            }
                        }
                    }
                    RowText {
                        objectName: "CommitDate"
                        Layout.preferredWidth: Theme.history.dateWidth
                        Layout.minimumWidth: Theme.history.dateWidth
                        text: row.dateText
                        font.pixelSize: Theme.history.idFontSize
                        opacity: Theme.history.dateOpacity
                    }
                }
            }
        }

        // The footer.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: footer.implicitHeight + 2 * Theme.history.footerPaddingV
            color: Theme.chromeBrush

            RowLayout {
                id: footer
                anchors {
                    fill: parent
                    leftMargin: Theme.history.footerPaddingH
                    rightMargin: Theme.history.footerPaddingH
                    topMargin: Theme.history.footerPaddingV
                    bottomMargin: Theme.history.footerPaddingV
                }
                spacing: Theme.history.footerSpacing

                PlainText {
                    objectName: "HistoryMessage"
                    Layout.fillWidth: true
                    text: panel.history !== null ? panel.history.message : ""
                    elide: Text.ElideRight
                    font.pixelSize: Theme.history.footerFontSize
                }
                PlainText {
                    objectName: "HistoryCount"
                    text: panel.history !== null ? panel.history.countText : ""
                    font.pixelSize: Theme.history.footerFontSize
                }
            }
        }
    }

    Shortcut {
        sequence: "Escape"
        enabled: rowMenu.opened
        onActivated: rowMenu.close()
    }
    // The row menu; the commit actions of later pages join it.
    Menu {
        id: rowMenu
        objectName: "HistoryRowMenu"
        parent: Overlay.overlay
        // The popup's own Escape handling closes it as soon as it opens in this window: Escape is taken below.
        closePolicy: Popup.CloseOnPressOutside
        StyleClass.names: ["actions"]
        // The keys go back to the list it was opened on.
        onClosed: list.forceActiveFocus()

        property string caption: ""

        MenuItem {
            objectName: "HistoryRowCaption"
            StyleClass.names: ["caption"]
            // At most the caption's width; a longer caption ends in an ellipsis.
            implicitWidth: Math.min(implicitContentWidth, Theme.history.menuCaptionWidth) + leftPadding + rightPadding
            enabled: false
            focusPolicy: Qt.NoFocus
            text: rowMenu.caption
        }
        MenuSeparator {}
        RowMenuItem {
            objectName: "CreateBranchItem"
            text: "Create branch"
            iconKind: "branch"
            command: panel.createBranchCommand
        }
        RowMenuItem {
            objectName: "CreateTagItem"
            text: "Create tag"
            iconKind: "tag"
            command: panel.createTagCommand
        }
        MenuSeparator {}
        // The commit actions: each asks in its dialog before git runs.
        RowMenuItem {
            objectName: "RevertItem"
            text: "Revert"
            iconKind: "discard"
            command: panel.revert !== null ? panel.revert.requestRevertCommand : null
        }
        RowMenuItem {
            objectName: "CherryPickItem"
            text: "Cherry-pick"
            iconKind: "cherrypick"
            command: panel.cherryPick !== null ? panel.cherryPick.requestCherryPickCommand : null
        }
        MenuSeparator {}
        RowMenuItem {
            objectName: "ResetItem"
            text: "Reset current branch to here"
            iconKind: "reset"
            command: panel.reset !== null ? panel.reset.requestResetCommand : null
        }
        RowMenuItem {
            objectName: "EditCommitsItem"
            text: "Edit commits from here"
            iconKind: "rebase"
            command: panel.rewrite !== null ? panel.rewrite.requestRewriteCommand : null
        }
        MenuSeparator {}
        RowMenuItem {
            objectName: "CopyShaItem"
            text: "Copy SHA"
            iconKind: "link"
            command: panel.history !== null ? panel.history.copyCommitIdCommand : null
        }
    }

    component HeaderText: PlainText {
        elide: Text.ElideRight
        font.pixelSize: Theme.history.headerFontSize
        opacity: Theme.history.headerOpacity
    }
    component RowText: PlainText {
        Layout.alignment: Qt.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: Theme.history.rowFontSize
    }
}
