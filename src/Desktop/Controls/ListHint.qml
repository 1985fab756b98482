pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// A hint in a list's place (that nothing matches, that there is nothing yet, the list's message): muted text, inset
// from its layout by `insetH` at both sides and `insetV` above and below. A view sets its text and size.
PlainText {
    id: hint

    property real insetH: 0
    property real insetV: 0

    Layout.leftMargin: hint.insetH
    Layout.rightMargin: hint.insetH
    Layout.topMargin: hint.insetV
    Layout.bottomMargin: hint.insetV
    color: Theme.mutedBrush
}
