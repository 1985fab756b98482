pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The right-hand column of every page that shows conflicts: the file chosen in the conflict files panel. For a
// conflicted file, its path and line, the side buttons (each side for the whole file), the editor, the merge tool
// and "Mark as resolved", the reason while it cannot be marked yet, and the file's parts, each conflict block a card
// whose links take one side, the other or both for that block alone. For a resolved file, how it was resolved, the
// way to bring its conflict back (asking first for the user's own edit) and its staged change. With nothing chosen,
// a hint. Everything comes from the page's view models; the panel keeps no state of its own.
Item {
    id: panel

    property conflictsPage page
    readonly property ResolutionViewModel resolution: panel.page.resolution
    readonly property DiffViewModel diff: panel.page.workingDiff !== null ? panel.page.workingDiff.diff : null
    readonly property ConfirmationBase reopen: panel.resolution !== null ? panel.resolution.reopen : null
    readonly property bool hasSelectedConflict: panel.resolution !== null && panel.resolution.hasSelectedConflict
    readonly property bool hasSelectedResolved: panel.resolution !== null && panel.resolution.hasSelectedResolved
    // The chosen resolved row is there to read (it may land a moment after the flag that says so).
    readonly property bool hasResolvedRow: panel.resolution !== null && panel.resolution.selectedResolved !== undefined
                                           && panel.resolution.selectedResolved !== null
    // The chosen resolved row, or `noResolved` while there is none.
    readonly property resolvedRow selectedResolved: panel.hasResolvedRow ? panel.resolution.selectedResolved
                                                                         : panel.noResolved
    property resolvedRow noResolved

    objectName: "ConflictDetailPanel"
    clip: true

    // An action button of the conflict bar: a line icon beside its label.
    component ActionButton: CommandButton {
        id: action

        property string kind: "file"
        property color iconColor: Theme.textBrush

        // Each acts on the file the panel shows.
        subject: panel.resolution !== null ? panel.resolution.detailTitle : ""

        font.family: Theme.controls.fontFamily
        font.pixelSize: Theme.merge.actionFontSize
        leftPadding: Theme.merge.actionPaddingH
        rightPadding: Theme.merge.actionPaddingH
        topPadding: Theme.merge.actionPaddingV
        bottomPadding: Theme.merge.actionPaddingV

        contentItem: LineIconLabel {
            spacing: Theme.merge.actionIconSpacing
            iconSize: Theme.merge.actionIconSize
            iconKind: action.kind
            iconColor: action.iconColor
            label: action.text
            font: action.font
        }
    }

    // A panel too short for its header and a usable part of the file scrolls as a whole; one tall enough gives the
    // file's parts all the height the header leaves.
    Flickable {
        id: detailScroll
        objectName: "ConflictDetailScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: detailColumn.height
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: detailColumn
            width: detailScroll.width
            height: Math.max(detailScroll.height, detailColumn.implicitHeight)
            spacing: 0

            // The header: the file's path and line, and the bar of the selection's actions.
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.merge.detailMarginLeft
                Layout.rightMargin: Theme.merge.detailMarginRight
                Layout.topMargin: Theme.merge.detailMarginTop
                Layout.bottomMargin: Theme.merge.detailMarginBottom
                spacing: Theme.merge.detailSpacing

                TitleText {
                    objectName: "MergeDetailTitle"
                    Layout.fillWidth: true
                    text: panel.resolution !== null ? panel.resolution.detailTitle : ""
                    font.pixelSize: Theme.merge.detailTitleFontSize
                }
                PlainText {
                    objectName: "MergeDetailLine"
                    Layout.fillWidth: true
                    text: panel.resolution !== null ? panel.resolution.detailLine : ""
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.merge.detailLineFontSize
                    color: Theme.mutedBrush
                }
                // The conflict action bar.
                RowLayout {
                    objectName: "ConflictActionBar"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.merge.actionBarMarginTop
                    visible: panel.hasSelectedConflict
                    spacing: Theme.merge.actionSpacing

                    Flow {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: Theme.merge.actionSpacing

                        ActionButton {
                            objectName: "UseYoursButton"
                            kind: "back"
                            iconColor: Theme.mineBrush
                            text: panel.resolution !== null ? panel.resolution.yoursUseAction : ""
                            toolTip: panel.resolution !== null ? panel.resolution.yoursUseTip : ""
                            command: panel.resolution !== null ? panel.resolution.useYoursCommand : null
                        }
                        ActionButton {
                            objectName: "UseOtherButton"
                            kind: "arrow"
                            iconColor: Theme.theirsBrush
                            text: panel.resolution !== null ? panel.resolution.otherUseAction : ""
                            toolTip: panel.resolution !== null ? panel.resolution.otherUseTip : ""
                            command: panel.resolution !== null ? panel.resolution.useOtherCommand : null
                        }
                        Rectangle {
                            width: Theme.shell.dividerWidth
                            height: Theme.merge.actionDividerHeight
                            color: Theme.dividerBrush
                        }
                        ActionButton {
                            objectName: "ConflictEditorButton"
                            kind: "external"
                            text: "Open in editor"
                            toolTip: "Open the configured graphical Git editor; use its wait option"
                            command: panel.resolution !== null ? panel.resolution.openConflictEditorCommand : null
                        }
                        ActionButton {
                            objectName: "MergeToolButton"
                            kind: "merge"
                            text: "Merge tool"
                            toolTip: "Open Git merge.guitool or merge.tool. Review the result, then mark it as resolved."
                            command: panel.resolution !== null ? panel.resolution.runMergeToolCommand : null
                        }
                    }
                    ActionButton {
                        objectName: "StageResolutionButton"
                        Layout.alignment: Qt.AlignTop
                        kind: "check"
                        iconColor: Theme.diffAddedBrush
                        text: "Mark as resolved"
                        toolTip: "Stage the file's current content, or its deletion, as the resolution"
                        command: panel.resolution !== null ? panel.resolution.stageResolutionCommand : null
                    }
                }
                // The resolved bar: how the file was resolved, and the way back to its conflict.
                RowLayout {
                    objectName: "ResolvedActionBar"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.merge.actionBarMarginTop
                    visible: panel.hasSelectedResolved
                    spacing: Theme.merge.actionSpacing

                    MergeTag {
                        objectName: "ResolvedTitle"
                        leftPadding: Theme.merge.resolvedTagPaddingH
                        rightPadding: Theme.merge.resolvedTagPaddingH
                        topPadding: Theme.merge.resolvedTagPaddingV
                        bottomPadding: Theme.merge.resolvedTagPaddingV
                        text: panel.hasResolvedRow ? panel.selectedResolved.title : ""
                        isOther: panel.hasResolvedRow && panel.selectedResolved.isOther
                        isYours: panel.hasResolvedRow && panel.selectedResolved.isYours
                        isEdited: panel.hasResolvedRow && panel.selectedResolved.isEdited
                        hasMarkers: panel.hasResolvedRow && panel.selectedResolved.hasMarkers
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    ActionButton {
                        objectName: "ReopenConflictButton"
                        kind: "discard"
                        iconColor: Theme.warningTextBrush
                        visible: panel.hasResolvedRow && panel.selectedResolved.canReopen
                        text: "Mark as unresolved"
                        toolTip: "Bring the conflict back: Git recreates the conflicted file and unstages its resolution"
                        command: panel.resolution !== null ? panel.resolution.requestReopenCommand : null
                    }
                }
            }

            // The reason strip: why "Mark as resolved" cannot run yet.
            Banner {
                objectName: "MarkResolvedReason"
                Layout.fillWidth: true
                visible: panel.resolution !== null && panel.resolution.showsMarkResolvedReason
                color: Theme.dangerTintBrush
                paddingH: Theme.merge.stripPaddingH
                paddingV: Theme.merge.stripPaddingV
                spacing: Theme.merge.detailStripSpacing
                iconKind: "blocked"
                iconSize: Theme.merge.actionIconSize
                iconColor: Theme.diffRemovedBrush
                fontSize: Theme.merge.reasonFontSize
                text: "Mark as resolved is available once no conflict block is left. Choose a side for each block, or edit the file."
            }

            // The reopen confirmation: asked before the user's own edit gives way to the conflict. Made the first time
            // it is asked, and kept.
            KeptLoader {
                id: reopenLoader
                Layout.fillWidth: true
                visible: panel.reopen !== null && panel.reopen.isOpen
                onMake: reopenLoader.setSource("ReopenQuestion.qml", { reopen: Qt.binding(() => panel.reopen) })
            }

            // Busy while the chosen conflicted file is read.
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: Theme.controls.thinProgressHeight

                ThinProgressBar {
                    objectName: "ConflictReadBusy"
                    anchors.fill: parent
                    visible: panel.page.conflict !== null && panel.page.conflict.document.isBusy
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: Theme.merge.partsMinHeight
                implicitHeight: Theme.merge.partsMinHeight

                // What the file's parts cannot say (a side that deleted the file, a read that failed), above them and
                // wrapped within the visible width. Not the list's header: Qt 6.4 refuses to make a header component
                // declared in a file whose components are bound.
                Column {
                    id: messages
                    anchors {
                        top: parent.top
                        left: parent.left
                        right: parent.right
                        leftMargin: Theme.merge.messageBoxPaddingH
                        rightMargin: Theme.merge.messageBoxPaddingH
                    }
                    visible: panel.hasSelectedConflict

                    MessageLine {
                        objectName: "ConflictViewMessage"
                        width: parent.width
                        topPadding: Theme.merge.messageMarginV
                        bottomPadding: Theme.merge.messageMarginV
                        text: panel.page.conflict !== null ? panel.page.conflict.viewMessage : ""
                        font.pixelSize: Theme.merge.emptyStateFontSize
                        color: Theme.mutedBrush
                    }
                    MessageLine {
                        objectName: "ConflictReadMessage"
                        width: parent.width
                        topPadding: Theme.merge.messageMarginV
                        bottomPadding: Theme.merge.messageMarginV
                        text: panel.page.conflict !== null ? panel.page.conflict.document.message : ""
                        font.pixelSize: Theme.merge.emptyStateFontSize
                        color: Theme.mutedBrush
                    }
                }

                // The conflicted file's parts, made as they scroll into view (a file may hold thousands of blocks);
                // wide lines scroll sideways.
                RowListView {
                    id: blocks
                    objectName: "ConflictBlocks"
                    anchors {
                        top: messages.bottom
                        left: parent.left
                        right: parent.right
                        bottom: parent.bottom
                    }
                    visible: panel.hasSelectedConflict
                    clip: true
                    topMargin: Theme.merge.partsMarginTop
                    bottomMargin: Theme.merge.partsMarginBottom
                    contentWidth: Math.max(blocks.width, blocks.contentItem.childrenRect.width)
                    flickableDirection: Flickable.AutoFlickIfNeeded
                    boundsBehavior: Flickable.StopAtBounds
                    reuseItems: false
                    rows: panel.page.conflict !== null ? panel.page.conflict.parts : null
                    ScrollBar.vertical: ScrollBar {}
                    ScrollBar.horizontal: ScrollBar {}

                    // The panel's view models, reached through its id: Qt 6.4's qmllint takes an id outside a delegate
                    // for an unqualified name.
                    rowDelegate: ConflictPartView {
                        resolution: panel.resolution
                        conflict: panel.page.conflict
                        viewportWidth: blocks.width
                    }
                }

                // Nothing chosen.
                EmptyState {
                    objectName: "ConflictEmptyState"
                    anchors.centerIn: parent
                    width: Math.min(Theme.merge.emptyStateMaxWidth, parent.width - 2 * Theme.merge.emptyStateMargin)
                    visible: panel.resolution === null || !panel.resolution.hasSelection
                    spacing: Theme.merge.emptyStateSpacing
                    iconKind: "file"
                    iconSize: Theme.merge.emptyStateIconSize
                    title: "Select a file to review"
                    titleSize: Theme.merge.emptyStateTitleFontSize
                    sentence: "Choose a conflict to resolve it, or a decided file to see its change."
                    sentenceSize: Theme.merge.emptyStateFontSize
                }

                // The resolved file's staged change: made the first time a resolved file is chosen, and kept.
                KeptLoader {
                    id: resolvedLoader
                    anchors.fill: parent
                    visible: panel.hasSelectedResolved
                    onMake: resolvedLoader.setSource("ResolvedChange.qml", {
                        diff: Qt.binding(() => panel.diff),
                        resolution: Qt.binding(() => panel.resolution),
                        layout: Qt.binding(() => panel.page.layout)
                    })
                }
            }
        }
    }
}
