pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The diff view: one file's diff as a virtualised list of 22-pixel rows, unified or split, under a header with the
// layout switch, the change badge, the line counts and the syntax notice, and over a horizontal bar that scrolls the
// text of every row. Where the host offers hunk actions (offer, hunkCommand, discardHunkCommand) the change block
// under the pointer, or the chosen lines, get two floating buttons and a context menu. Hosts set document, mode and
// splitRatio (both two-way through their change signals), and where hunks can be taken the offer and the commands.
DiffViewItem {
    id: diffView

    objectName: "DiffView"
    rows: rowsList
    // The list counts its content from its origin, which moves as it lays rows out far from those it laid out before.
    verticalOffset: rowsList.contentY - rowsList.originY
    listHeight: rowsList.height
    rowWidth: rowsList.width - verticalBar.width

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The header: the layout switch on the left, the badge and counts on the right, the notice between.
        HeaderStrip {
            objectName: "DiffHeader"
            Layout.fillWidth: true
            paddingH: Theme.diff.headerPaddingH
            paddingV: Theme.diff.headerPaddingV
            spacing: Theme.diff.headerSpacing

            ComboBox {
                id: modeSelector
                objectName: "DiffModeSelector"
                Layout.preferredWidth: Theme.diff.modeSelectorWidth
                Layout.minimumHeight: Theme.diff.modeSelectorHeight
                leftPadding: Theme.diff.modeSelectorPaddingH
                rightPadding: Theme.diff.modeSelectorPaddingH
                topPadding: Theme.diff.modeSelectorPaddingV
                bottomPadding: Theme.diff.modeSelectorPaddingV
                font.pixelSize: Theme.diff.headerFontSize
                model: ["Unified", "Split"]
                currentIndex: diffView.mode
                onActivated: index => diffView.mode = index
                Accessible.name: "Diff view mode"
            }
            PlainText {
                objectName: "SyntaxNotice"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: diffView.syntaxNotice
                elide: Text.ElideRight
                font.pixelSize: Theme.diff.noticeFontSize
                opacity: Theme.diff.noticeOpacity

                HoverHandler {
                    id: noticeHover
                }
                PlainToolTip {
                    shown: noticeHover.hovered
                    text: diffView.syntaxNotice
                }
            }
            Row {
                Layout.alignment: Qt.AlignVCenter
                spacing: Theme.diff.countsSpacing

                Rectangle {
                    objectName: "ChangeBadge"
                    visible: diffView.changeLabel.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    radius: Theme.diff.badgeRadius
                    implicitWidth: changeLabel.implicitWidth + 2 * Theme.diff.badgePaddingH
                    implicitHeight: changeLabel.implicitHeight + 2 * Theme.diff.badgePaddingV
                    color: diffView.isNewFile ? Theme.diffAddedTintBrush
                                          : diffView.isDeletedFile ? Theme.diffRemovedTintBrush : Theme.hoverBrush

                    PlainText {
                        id: changeLabel
                        objectName: "ChangeLabel"
                        anchors.centerIn: parent
                        text: diffView.changeLabel
                        font.pixelSize: Theme.diff.headerFontSize
                        color: diffView.isNewFile ? Theme.diffAddedBrush
                                              : diffView.isDeletedFile ? Theme.diffRemovedBrush : Theme.mutedBrush
                    }
                }
                PlainText {
                    objectName: "AddedLinesLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text.length > 0
                    text: diffView.addedText
                    font.pixelSize: Theme.diff.headerFontSize
                    color: Theme.diffAddedBrush
                }
                PlainText {
                    objectName: "RemovedLinesLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text.length > 0
                    text: diffView.removedText
                    font.pixelSize: Theme.diff.headerFontSize
                    color: Theme.diffRemovedBrush
                }
            }
        }

        // "Before" and "After" over the two sides, with the splitter that moves the division (split layout only).
        RatioGrid {
            id: sideHeaders
            objectName: "SideHeaders"
            Layout.fillWidth: true
            Layout.rightMargin: Math.max(0, rowsList.width - diffView.rowWidth)
            implicitHeight: beforeLabel.implicitHeight + 2 * Theme.diff.sideHeaderMarginV
            visible: diffView.isSplit
            ratio: diffView.usableSplitRatio
            onRatioChanged: {
                if (sideHeaders.ratio !== diffView.usableSplitRatio)
                    diffView.splitRatio = sideHeaders.ratio
            }

            Rectangle {
                color: Theme.chromeBrush
                Text {
                    id: beforeLabel
                    x: Theme.diff.sideHeaderMarginH
                    y: Theme.diff.sideHeaderMarginV
                    text: "Before"
                    font.pixelSize: Theme.diff.sideHeaderFontSize
                    opacity: Theme.diff.sideHeaderOpacity
                    color: Theme.textBrush
                }
            }
            TippedSplitter {
                id: sideSplitter
                objectName: "SideSplitter"
                Accessible.name: "Resize diff sides"
                tip: "Drag to resize sides · Double-click to restore · Home/End to collapse"
            }
            Rectangle {
                color: Theme.chromeBrush
                Text {
                    x: Theme.diff.sideHeaderMarginH
                    y: Theme.diff.sideHeaderMarginV
                    text: "After"
                    font.pixelSize: Theme.diff.sideHeaderFontSize
                    opacity: Theme.diff.sideHeaderOpacity
                    color: Theme.textBrush
                }
            }
        }

        // The rows, with the floating hunk buttons over them.
        Item {
            id: rowsArea
            objectName: "RowsArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                anchors.fill: parent
                color: Theme.surfaceBrush
            }
            HoverHandler {
                id: rowsHover
                onPointChanged: {
                    if (rowsHover.hovered)
                        diffView.pointerMoved(rowsHover.point.position.y)
                }
                onHoveredChanged: {
                    if (!rowsHover.hovered)
                        diffView.pointerExited()
                }
            }
            RowListView {
                id: rowsList
                objectName: "Rows"
                anchors.fill: parent
                clip: true
                focus: true
                activeFocusOnTab: true
                keyNavigationEnabled: false
                boundsBehavior: Flickable.StopAtBounds
                reuseItems: false
                cacheBuffer: 0
                rows: diffView.rowItems
                Accessible.name: "Diff rows"
                Keys.onPressed: event => event.accepted = diffView.navigate(event.key, event.modifiers)
                ScrollBar.vertical: ScrollBar {
                    id: verticalBar
                    policy: ScrollBar.AlwaysOn
                }
                rowDelegate: DiffRowControl {
                    id: rowControl
                    objectName: "DiffRow"
                    view: diffView
                    width: diffView.rowWidth
                    Accessible.role: Accessible.ListItem
                    Accessible.name: diffView.lineText(rowControl.row)
                }
            }
            Row {
                id: hunkActions
                objectName: "HunkActions"
                anchors.right: parent.right
                anchors.rightMargin: Theme.diff.hunkRightMargin
                y: diffView.hunkTop + Theme.diff.hunkTopOffset
                spacing: Theme.diff.hunkSpacing

                HunkButton {
                    objectName: "DiscardHunkButton"
                    visible: diffView.discardShown
                    kind: "discard"
                    discards: true
                    enabled: diffView.discardEnabled
                    label: diffView.discardLabel
                    onClicked: diffView.discardHunk()
                }
                HunkButton {
                    objectName: "HunkButton"
                    visible: diffView.hunkShown
                    kind: diffView.hunkIcon
                    iconName: "HunkIcon"
                    enabled: diffView.hunkEnabled
                    label: diffView.takeLabel
                    onClicked: diffView.takeHunk()
                }
            }
        }

        ScrollBar {
            id: horizontalBar
            objectName: "HorizontalBar"
            Layout.fillWidth: true
            Layout.minimumHeight: Theme.diff.horizontalBarHeight
            orientation: Qt.Horizontal
            policy: ScrollBar.AlwaysOn
            readonly property real span: diffView.horizontalMaximum + diffView.horizontalViewport
            size: horizontalBar.span > 0 ? diffView.horizontalViewport / horizontalBar.span : 1
            position: horizontalBar.span > 0 ? diffView.horizontalOffset / horizontalBar.span : 0
            stepSize: horizontalBar.span > 0 ? Theme.diff.horizontalStep / horizontalBar.span : 0
            onPositionChanged: {
                if (horizontalBar.pressed || horizontalBar.active)
                    diffView.horizontalOffset = horizontalBar.position * horizontalBar.span
            }
            Accessible.name: "Scroll diff columns"
        }
    }

    Menu {
        id: rowMenu
        objectName: "DiffRowMenu"
        StyleClass.names: ["actions"]
    }
    // An entry runs itself through the diff view; a discard shows the discard icon.
    Component {
        id: menuEntry
        RowMenuItem {
            id: entryItem
            property DiffViewItem owner: null
            property int entry: -1
            onTriggered: entryItem.owner.runMenuEntry(entryItem.entry)
        }
    }
    Component {
        id: menuSeparator
        MenuSeparator {}
    }
    onMenuRequested: {
        while (rowMenu.count > 0)
            rowMenu.takeItem(0).destroy()
        const entries = diffView.menuEntries()
        for (let i = 0; i < entries.length; ++i) {
            if (entries[i].separatorBefore)
                rowMenu.addItem(menuSeparator.createObject(rowMenu.contentItem))
            rowMenu.addItem(menuEntry.createObject(rowMenu.contentItem, {
                                                       "text": entries[i].header,
                                                       "iconKind": entries[i].discards ? "discard" : "",
                                                       "entry": i,
                                                       "enabled": entries[i].enabled,
                                                       "owner": diffView
                                                   }))
        }
        if (rowMenu.count > 0)
            rowMenu.popup()
    }
}
