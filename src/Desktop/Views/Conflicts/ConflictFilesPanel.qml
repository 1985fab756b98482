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

    // A list of files under its heading, scrolling within the room it is given.
    component FileList: RowListView {
        Layout.fillWidth: true
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        Accessible.role: Accessible.List
        ScrollBar.vertical: ScrollBar {}
    }

    // A file's row: its path named to accessibility and shown whole in a tool tip, on the selection's ground or the
    // hover's.
    component FileRow: ItemDelegate {
        id: fileRow

        property string pathText: ""

        width: ListView.view.width
        height: Theme.merge.rowHeight
        padding: 0
        Accessible.name: fileRow.pathText

        HoverToolTip {
            host: fileRow
            shown: fileRow.hovered
            control: fileRow
            text: fileRow.pathText
        }
        background: Rectangle {
            color: fileRow.highlighted ? Theme.selectedBrush : fileRow.hovered ? Theme.hoverBrush : "transparent"
        }
    }

    // A row's path, cut short at its end.
    component PathText: PlainText {
        Layout.fillWidth: true
        elide: Text.ElideRight
        font.pixelSize: Theme.merge.pathFontSize
    }

    ColumnLayout {
        id: column
        objectName: "ConflictFilesColumn"
        anchors.fill: parent
        spacing: 0

        CountHeading {
            Layout.fillWidth: true
            iconKind: "warning"
            tint: Theme.warningTextBrush
            label: "CONFLICTS ·"
            countName: "ConflictCount"
            count: panel.resolution !== null ? String(panel.resolution.conflicts.count) : "0"
        }
        FileList {
            id: conflictList
            objectName: "ConflictList"
            Layout.preferredHeight: Math.min(conflictList.contentHeight, panel.conflictListLimit(column.height))
            Accessible.name: "Unresolved conflicts"
            rows: panel.resolution !== null ? panel.resolution.conflicts : null

            rowDelegate: FileRow {
                id: conflictRow
                required property conflictRow row
                // The conflict list, reached through a property: Qt 6.4's qmllint takes an id outside a delegate for
                // an unqualified name.
                readonly property ResolutionViewModel resolution: panel.resolution
                objectName: "ConflictRow"
                pathText: conflictRow.row.pathText
                highlighted: conflictRow.resolution !== null && conflictRow.resolution.hasSelectedConflict
                             && conflictRow.resolution.selectedConflict.pathText === conflictRow.row.pathText
                onClicked: {
                    if (conflictRow.resolution !== null)
                        conflictRow.resolution.selectedConflict = conflictRow.row;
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
                    PathText {
                        objectName: "ConflictPath"
                        text: conflictRow.row.pathText
                    }
                    PlainText {
                        objectName: "ConflictBlockCount"
                        Layout.rightMargin: Theme.merge.rowPaddingH
                        text: conflictRow.row.blocksText
                        font.pixelSize: Theme.merge.blocksFontSize
                        color: Theme.mutedBrush
                    }
                }
            }
        }
        ListHint {
            objectName: "NoConflictsLeft"
            insetH: Theme.merge.emptyMarginH
            insetV: Theme.merge.emptyMarginV
            visible: panel.resolution === null || !panel.resolution.hasConflicts
            text: "No conflicts left"
            font.pixelSize: Theme.merge.emptyFontSize
            font.italic: true
        }
        CountHeading {
            Layout.fillWidth: true
            Layout.topMargin: Theme.merge.resolvedHeadingMarginTop
            iconKind: "check"
            tint: Theme.diffAddedBrush
            label: "RESOLVED ·"
            countName: "ResolvedCount"
            count: panel.resolution !== null ? String(panel.resolution.resolved.count) : "0"
        }
        FileList {
            objectName: "ResolvedList"
            Layout.fillHeight: true
            Accessible.name: "Resolved files"
            rows: panel.resolution !== null ? panel.resolution.resolved : null

            rowDelegate: FileRow {
                id: resolvedRow
                required property resolvedRow row
                // The conflict list, reached through a property: Qt 6.4's qmllint takes an id outside a delegate for
                // an unqualified name.
                readonly property ResolutionViewModel resolution: panel.resolution
                objectName: "ResolvedRow"
                pathText: resolvedRow.row.pathText
                highlighted: resolvedRow.resolution !== null && resolvedRow.resolution.hasSelectedResolved
                             && resolvedRow.resolution.selectedResolved.pathText === resolvedRow.row.pathText
                onClicked: {
                    if (resolvedRow.resolution !== null)
                        resolvedRow.resolution.selectedResolved = resolvedRow.row;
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
                    PathText {
                        objectName: "ResolvedPath"
                        text: resolvedRow.row.pathText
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
