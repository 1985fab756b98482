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
                            yoursLines.implicitWidth + Theme.merge.sideBarWidth,
                            otherLines.implicitWidth + Theme.merge.sideBarWidth)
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
                        PlainText {
                            height: takeYours.height
                            verticalAlignment: Text.AlignVCenter
                            text: "·"
                            color: Theme.mutedBrush
                        }
                        TakeLink {
                            objectName: "TakeOtherLink"
                            commandParameter: part.row
                            text: part.resolution !== null ? part.resolution.otherTakeAction : ""
                            command: part.conflict !== null ? part.conflict.takeOtherCommand : null
                        }
                        PlainText {
                            height: takeYours.height
                            verticalAlignment: Text.AlignVCenter
                            text: "·"
                            color: Theme.mutedBrush
                        }
                        TakeLink {
                            objectName: "TakeBothLink"
                            commandParameter: part.row
                            text: "Take both"
                            command: part.conflict !== null ? part.conflict.takeBothCommand : null
                        }
                    }
                }
                SideBox {
                    objectName: "YoursLabel"
                    width: parent.width
                    height: yoursTitle.implicitHeight + 2 * Theme.merge.sidePaddingV
                    color: Theme.noticeTintBrush
                    sideColor: Theme.mineBrush

                    PlainText {
                        id: yoursTitle
                        x: Theme.merge.sideBarWidth + Theme.merge.sidePaddingH
                        y: Theme.merge.sidePaddingV
                        text: part.resolution !== null ? part.resolution.yoursTitle : ""
                        font.pixelSize: Theme.merge.sideFontSize
                        font.bold: true
                        color: Theme.mineBrush
                    }
                }
                SideBox {
                    objectName: "YoursLines"
                    width: parent.width
                    height: yoursLines.implicitHeight
                    color: Theme.noticeTintBrush
                    sideColor: Theme.mineBrush

                    Column {
                        id: yoursLines
                        x: Theme.merge.sideBarWidth

                        Repeater {
                            model: part.row.isBlock ? part.row.yours : []

                            LineRow {}
                        }
                    }
                }
                SideBox {
                    objectName: "OtherLabel"
                    width: parent.width
                    height: otherTitle.implicitHeight + 2 * Theme.merge.sidePaddingV
                    color: Theme.okTintBrush
                    sideColor: Theme.theirsBrush

                    PlainText {
                        id: otherTitle
                        x: Theme.merge.sideBarWidth + Theme.merge.sidePaddingH
                        y: Theme.merge.sidePaddingV
                        text: part.resolution !== null ? part.resolution.otherTitle : ""
                        font.pixelSize: Theme.merge.sideFontSize
                        font.bold: true
                        color: Theme.theirsBrush
                    }
                }
                SideBox {
                    objectName: "OtherLines"
                    width: parent.width
                    height: otherLines.implicitHeight
                    color: Theme.okTintBrush
                    sideColor: Theme.theirsBrush

                    Column {
                        id: otherLines
                        x: Theme.merge.sideBarWidth

                        Repeater {
                            model: part.row.isBlock ? part.row.other : []

                            LineRow {}
                        }
                    }
                }
            }
        }
    }
}
