pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// The pill that says whose version a resolved file holds: theirs, mine, a hand edit, or conflict markers left in it,
// in that version's colour on its tint; any other tag is muted on the hover ground.
Label {
    id: tag

    property bool isOther: false
    property bool isYours: false
    property bool isEdited: false
    property bool hasMarkers: false

    leftPadding: Theme.merge.tagPaddingH
    rightPadding: Theme.merge.tagPaddingH
    topPadding: Theme.merge.tagPaddingV
    bottomPadding: Theme.merge.tagPaddingV
    textFormat: Text.PlainText
    font.family: Theme.controls.fontFamily
    font.pixelSize: Theme.merge.tagFontSize
    font.weight: Theme.controls.semibold
    color: tag.hasMarkers ? Theme.diffRemovedBrush : tag.isOther ? Theme.theirsBrush
         : tag.isYours ? Theme.mineBrush : tag.isEdited ? Theme.accentBrush
         : Theme.mutedBrush
    background: Rectangle {
        radius: Theme.merge.tagRadius
        color: tag.hasMarkers ? Theme.dangerTintBrush
             : tag.isOther ? Theme.okTintBrush
             : tag.isYours ? Theme.noticeTintBrush
             : tag.isEdited ? Theme.accentTintBrush : Theme.hoverBrush
    }
}
