pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A label of a preview drawing of the merge dialog: the drawing's text size, muted unless set, cut with an ellipsis
// where the drawing gives it less room.
PlainText {
    elide: Text.ElideRight
    font.pixelSize: Theme.mergeDialog.graphFontSize
    color: Theme.mutedBrush
}
