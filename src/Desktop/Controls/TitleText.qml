pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A title on one line: plain text in the semibold weight, cut short with an ellipsis where it does not fit. A view
// sets its text, size and colour.
PlainText {
    elide: Text.ElideRight
    font.weight: Theme.controls.semibold
}
