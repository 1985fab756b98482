pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The left-hand column of every page that lists an operation's conflicted files: the files that still hold
// conflicts above those already resolved, each list under a heading with its count. Picking a row selects it in
// the conflict list's view model, which keeps one selection across both lists. The unresolved list takes at most
// 55% of the column's height (never less than 48) and scrolls beyond it; the resolved list takes what is left.
Item {
    id: panel

    property ResolutionViewModel resolution: null

    clip: true

    // The height the unresolved list may take in a column of this height.
    function conflictListLimit(columnHeight: real): real {
        return Math.max(Theme.merge.conflictListMinHeight, Theme.merge.conflictListShare * columnHeight);
    }

    ColumnLayout {
        id: column
        objectName: "ConflictFilesColumn"
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: conflictHeading.implicitHeight + 2 * Theme.merge.headingPaddingV
            color: Theme.chromeBrush

            Row {
                id: conflictHeading
                anchors {
                    left: parent.left
                    leftMargin: Theme.merge.headingPaddingH
                    verticalCenter: parent.verticalCenter
                }
                spacing: Theme.merge.headingSpacing

                LineIcon {
                    implicitWidth: Theme.merge.headingIconSize
                    implicitHeight: Theme.merge.headingIconSize
                    anchors.verticalCenter: parent.verticalCenter
                    kind: "warning"
                    foreground: Theme.warningTextBrush
                }
                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "CONFLICTS ·"
                    font.pixelSize: Theme.merge.headingFontSize
                    font.weight: Theme.controls.semibold
                    color: Theme.warningTextBrush
                }
                PlainText {
                    objectName: "ConflictCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: panel.resolution !== null ? String(panel.resolution.conflicts.count) : "0"
                    font.pixelSize: Theme.merge.headingFontSize
                    font.weight: Theme.controls.semibold
                    color: Theme.warningTextBrush
                }
            }
        }
        RowListView {
            id: conflictList
            objectName: "ConflictList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(conflictList.contentHeight, panel.conflictListLimit(column.height))
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick
            Accessible.role: Accessible.List
            Accessible.name: "Unresolved conflicts"
            rows: panel.resolution !== null ? panel.resolution.conflicts : null
            ScrollBar.vertical: ScrollBar {}

            rowDelegate: ItemDelegate {
                id: conflictRow
                required property conflictRow row
                // The conflict list, reached through a property: Qt 6.4's qmllint takes an id outside a delegate for
                // an unqualified name.
                readonly property ResolutionViewModel resolution: panel.resolution
                objectName: "ConflictRow"
                width: ListView.view.width
                height: Theme.merge.rowHeight
                padding: 0
                highlighted: conflictRow.resolution !== null && conflictRow.resolution.hasSelectedConflict
                             && conflictRow.resolution.selectedConflict.pathText === conflictRow.row.pathText
                Accessible.name: conflictRow.row.pathText
                onClicked: {
                    if (conflictRow.resolution !== null)
                        conflictRow.resolution.selectedConflict = conflictRow.row;
                }

                PlainToolTip {
                    shown: conflictRow.hovered
                    control: conflictRow
                    text: conflictRow.row.pathText
                }
                background: Rectangle {
                    color: conflictRow.highlighted ? Theme.selectedBrush
                                                   : conflictRow.hovered ? Theme.hoverBrush : "transparent"
                }
                contentItem: RowLayout {
                    spacing: Theme.merge.rowSpacing

                    PlainText {
                        Layout.preferredWidth: Theme.merge.rowMarkWidth
                        Layout.leftMargin: Theme.merge.rowPaddingH
                        horizontalAlignment: Text.AlignHCenter
                        text: "!"
                        font.pixelSize: Theme.merge.pathFontSize
                        font.bold: true
                        color: Theme.warningTextBrush
                    }
                    PlainText {
                        objectName: "ConflictPath"
                        Layout.fillWidth: true
                        text: conflictRow.row.pathText
                        elide: Text.ElideRight
                        font.pixelSize: Theme.merge.pathFontSize
                    }
                    PlainText {
                        objectName: "ConflictBlocks"
                        Layout.rightMargin: Theme.merge.rowPaddingH
                        text: conflictRow.row.blocksText
                        font.pixelSize: Theme.merge.blocksFontSize
                        color: Theme.mutedBrush
                    }
                }
            }
        }
        PlainText {
            objectName: "NoConflictsLeft"
            Layout.leftMargin: Theme.merge.emptyMarginH
            Layout.rightMargin: Theme.merge.emptyMarginH
            Layout.topMargin: Theme.merge.emptyMarginV
            Layout.bottomMargin: Theme.merge.emptyMarginV
            visible: panel.resolution === null || !panel.resolution.hasConflicts
            text: "No conflicts left"
            font.pixelSize: Theme.merge.emptyFontSize
            font.italic: true
            color: Theme.mutedBrush
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: Theme.merge.resolvedHeadingMarginTop
            implicitHeight: resolvedHeading.implicitHeight + 2 * Theme.merge.headingPaddingV
            color: Theme.chromeBrush

            Row {
                id: resolvedHeading
                anchors {
                    left: parent.left
                    leftMargin: Theme.merge.headingPaddingH
                    verticalCenter: parent.verticalCenter
                }
                spacing: Theme.merge.headingSpacing

                LineIcon {
                    implicitWidth: Theme.merge.headingIconSize
                    implicitHeight: Theme.merge.headingIconSize
                    anchors.verticalCenter: parent.verticalCenter
                    kind: "check"
                    foreground: Theme.diffAddedBrush
                }
                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "RESOLVED ·"
                    font.pixelSize: Theme.merge.headingFontSize
                    font.weight: Theme.controls.semibold
                    color: Theme.diffAddedBrush
                }
                PlainText {
                    objectName: "ResolvedCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: panel.resolution !== null ? String(panel.resolution.resolved.count) : "0"
                    font.pixelSize: Theme.merge.headingFontSize
                    font.weight: Theme.controls.semibold
                    color: Theme.diffAddedBrush
                }
            }
        }
        RowListView {
            objectName: "ResolvedList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick
            Accessible.role: Accessible.List
            Accessible.name: "Resolved files"
            rows: panel.resolution !== null ? panel.resolution.resolved : null
            ScrollBar.vertical: ScrollBar {}

            rowDelegate: ItemDelegate {
                id: resolvedRow
                required property resolvedRow row
                // The conflict list, reached through a property: Qt 6.4's qmllint takes an id outside a delegate for
                // an unqualified name.
                readonly property ResolutionViewModel resolution: panel.resolution
                objectName: "ResolvedRow"
                width: ListView.view.width
                height: Theme.merge.rowHeight
                padding: 0
                highlighted: resolvedRow.resolution !== null && resolvedRow.resolution.hasSelectedResolved
                             && resolvedRow.resolution.selectedResolved.pathText === resolvedRow.row.pathText
                Accessible.name: resolvedRow.row.pathText
                onClicked: {
                    if (resolvedRow.resolution !== null)
                        resolvedRow.resolution.selectedResolved = resolvedRow.row;
                }

                PlainToolTip {
                    shown: resolvedRow.hovered
                    control: resolvedRow
                    text: resolvedRow.row.pathText
                }
                background: Rectangle {
                    color: resolvedRow.highlighted ? Theme.selectedBrush
                                                   : resolvedRow.hovered ? Theme.hoverBrush : "transparent"
                }
                contentItem: RowLayout {
                    spacing: Theme.merge.rowSpacing

                    Item {
                        Layout.preferredWidth: Theme.merge.rowMarkWidth
                        Layout.leftMargin: Theme.merge.rowPaddingH
                        Layout.fillHeight: true

                        LineIcon {
                            anchors.centerIn: parent
                            implicitWidth: Theme.merge.headingIconSize
                            implicitHeight: Theme.merge.headingIconSize
                            kind: resolvedRow.row.hasMarkers ? "blocked" : "check"
                            foreground: resolvedRow.row.hasMarkers ? Theme.diffRemovedBrush : Theme.diffAddedBrush
                        }
                    }
                    PlainText {
                        objectName: "ResolvedPath"
                        Layout.fillWidth: true
                        text: resolvedRow.row.pathText
                        elide: Text.ElideRight
                        font.pixelSize: Theme.merge.pathFontSize
                    }
                    MergeTag {
                        objectName: "ResolvedTag"
                        Layout.rightMargin: Theme.merge.rowPaddingH
                        text: resolvedRow.row.tag
                        isOther: resolvedRow.row.isOther
                        isYours: resolvedRow.row.isYours
                        isEdited: resolvedRow.row.isEdited
                        hasMarkers: resolvedRow.row.hasMarkers
                    }
                }
            }
        }
    }
}
