pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// One part of a conflicted file in the conflict detail panel: a run of lines both sides agree on, as a numbered
// listing, or one conflict block, as a card. The card's head names the block and offers its three links (this
// side, the other side, both), each acting on this block alone; its body shows the block's lines of the side shown
// first and of the other side, each under the side's label. "⋯" stands before a part when lines were left out
// before it. The head keeps within the visible width and wraps; the listings may be wider and scroll sideways.
Column {
    id: part

    required property conflictPartRow row
    property ResolutionViewModel resolution: null
    property ConflictViewModel conflict: null
    // The visible width of the list, for the card's head.
    property real viewportWidth: 0

    objectName: "ConflictPart"

    // One numbered line: its number right-aligned in a fixed column, then its text.
    component LineRow: Item {
        id: line

        required property conflictLineRow modelData

        objectName: "ConflictLine"
        implicitWidth: Theme.merge.lineNumberWidth + lineText.implicitWidth + Theme.merge.contextMarginRight
        implicitHeight: Theme.merge.lineHeight

        PlainText {
            objectName: "LineNumber"
            width: Theme.merge.lineNumberWidth - Theme.merge.lineNumberMargin
            height: parent.height
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            text: String(line.modelData.number)
            font.family: Theme.controls.codeFontFamily
            font.pixelSize: Theme.merge.lineNumberFontSize
            opacity: Theme.merge.lineNumberOpacity
            color: Theme.mutedBrush
        }
        PlainText {
            id: lineText
            objectName: "LineText"
            x: Theme.merge.lineNumberWidth
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: line.modelData.text
            font.family: Theme.controls.codeFontFamily
            font.pixelSize: Theme.merge.codeFontSize
        }
    }

    // A side's label or lines: a bar on the left in the side's colour over its tint.
    component SideBox: Rectangle {
        id: box

        property color sideColor: Theme.mineBrush

        Rectangle {
            width: Theme.merge.sideBarWidth
            height: box.height
            color: box.sideColor
        }
    }
    // A side's title in its colour, in a box across the card.
    component SideLabel: SideBox {
        id: sideLabel

        property alias label: title.text

        width: parent.width
        height: title.implicitHeight + 2 * Theme.merge.sidePaddingV

        PlainText {
            id: title
            x: Theme.merge.sideBarWidth + Theme.merge.sidePaddingH
            y: Theme.merge.sidePaddingV
            font.pixelSize: Theme.merge.sideFontSize
            font.bold: true
            color: sideLabel.sideColor
        }
    }
    // A side's lines (a list of conflict lines), in a box across the card.
    component SideLines: SideBox {
        property alias lines: repeater.model
        readonly property alias linesWidth: column.implicitWidth

        width: parent.width
        height: column.implicitHeight

        Column {
            id: column
            x: Theme.merge.sideBarWidth

            Repeater {
                id: repeater

                LineRow {}
            }
        }
    }

    // The dot between two links of the card's head.
    component Dot: PlainText {
        verticalAlignment: Text.AlignVCenter
        text: "·"
        color: Theme.mutedBrush
    }

    // A link of the card's head, run with this part's row: a plain styled button without a tool tip, since a file
    // may hold thousands of cards.
    component TakeLink: Button {
        id: link

        property Command command: null
        property var commandParameter: undefined

        // Handed the command's enabled state, so that the binding follows its canExecuteChanged; with the part's row
        // the command itself decides.
        function canRun(enabledNow: bool): bool {
            if (link.commandParameter === undefined)
                return enabledNow;
            return link.command.canExecute(link.commandParameter);
        }

        StyleClass.names: ["link"]
        font.family: Theme.controls.fontFamily
        font.pixelSize: Theme.merge.cardHeadFontSize
        enabled: link.command !== null && link.canRun(link.command.enabled)
        Accessible.name: link.text
        onClicked: {
            if (link.command !== null)
                link.command.execute(link.commandParameter);
        }
    }

    PlainText {
        objectName: "GapMarker"
        x: Theme.merge.gapIndent
        visible: part.row.gapBefore
        text: "⋯"
        color: Theme.mutedBrush
    }
    Column {
        objectName: "ContextLines"
        visible: !part.row.isBlock

        Repeater {
            model: part.row.isBlock ? [] : part.row.lines

            LineRow {}
        }
    }
    Item {
        visible: part.row.isBlock
        width: card.width + Theme.merge.cardMarginLeft + Theme.merge.cardMarginRight
        height: visible ? card.height + 2 * Theme.merge.cardMarginV : 0

        Rectangle {
            id: card
            objectName: "ConflictCard"
            x: Theme.merge.cardMarginLeft
            y: Theme.merge.cardMarginV
            width: Math.max(part.viewportWidth - Theme.merge.cardMarginLeft - Theme.merge.cardMarginRight,
                            yoursLines.linesWidth + Theme.merge.sideBarWidth,
                            otherLines.linesWidth + Theme.merge.sideBarWidth)
            height: cardColumn.implicitHeight + 2 * border.width
            radius: Theme.merge.cardRadius
            color: Theme.surfaceBrush
            border.color: Theme.dividerBrush
            border.width: Theme.shell.dividerWidth
            clip: true

            Column {
                id: cardColumn
                x: card.border.width
                y: card.border.width
                width: card.width - 2 * card.border.width

                Rectangle {
                    objectName: "ConflictHead"
                    width: parent.width
                    height: head.implicitHeight + 2 * Theme.merge.cardHeadPaddingV + Theme.shell.dividerWidth
                    color: Theme.chromeBrush

                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: Theme.shell.dividerWidth
                        color: Theme.dividerBrush
                    }
                    Flow {
                        id: head
                        x: Theme.merge.cardHeadPaddingH
                        y: Theme.merge.cardHeadPaddingV
                        width: Math.min(parent.width - 2 * Theme.merge.cardHeadPaddingH,
                                        part.viewportWidth - Theme.merge.cardHeadWidthInset)
                        spacing: Theme.merge.cardHeadSpacing

                        PlainText {
                            objectName: "BlockTitle"
                            height: takeYours.height
                            verticalAlignment: Text.AlignVCenter
                            text: part.row.title
                            font.pixelSize: Theme.merge.cardHeadFontSize
                            font.weight: Theme.controls.semibold
                        }
                        PlainText {
                            height: takeYours.height
                            verticalAlignment: Text.AlignVCenter
                            text: "Choose what this part becomes:"
                            font.pixelSize: Theme.merge.cardHeadFontSize
                            color: Theme.mutedBrush
                        }
                        TakeLink {
                            id: takeYours
                            objectName: "TakeYoursLink"
                            commandParameter: part.row
                            text: part.resolution !== null ? part.resolution.yoursTakeAction : ""
                            command: part.conflict !== null ? part.conflict.takeYoursCommand : null
                        }
                        Dot {
                            height: takeYours.height
                        }
                        TakeLink {
                            objectName: "TakeOtherLink"
                            commandParameter: part.row
                            text: part.resolution !== null ? part.resolution.otherTakeAction : ""
                            command: part.conflict !== null ? part.conflict.takeOtherCommand : null
                        }
                        Dot {
                            height: takeYours.height
                        }
                        TakeLink {
                            objectName: "TakeBothLink"
                            commandParameter: part.row
                            text: "Take both"
                            command: part.conflict !== null ? part.conflict.takeBothCommand : null
                        }
                    }
                }
                SideLabel {
                    objectName: "YoursLabel"
                    color: Theme.noticeTintBrush
                    sideColor: Theme.mineBrush
                    label: part.resolution !== null ? part.resolution.yoursTitle : ""
                }
                SideLines {
                    id: yoursLines
                    objectName: "YoursLines"
                    color: Theme.noticeTintBrush
                    sideColor: Theme.mineBrush
                    lines: part.row.isBlock ? part.row.yours : []
                }
                SideLabel {
                    objectName: "OtherLabel"
                    color: Theme.okTintBrush
                    sideColor: Theme.theirsBrush
                    label: part.resolution !== null ? part.resolution.otherTitle : ""
                }
                SideLines {
                    id: otherLines
                    objectName: "OtherLines"
                    color: Theme.okTintBrush
                    sideColor: Theme.theirsBrush
                    lines: part.row.isBlock ? part.row.other : []
                }
            }
        }
    }
}
