pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The small accent-tinted "current" pill beside the current branch.
Rectangle {
    implicitWidth: pillText.implicitWidth + 2 * Theme.dialogs.pillPaddingH
    implicitHeight: pillText.implicitHeight + 2 * Theme.dialogs.pillPaddingV
    radius: Theme.dialogs.pillRadius
    color: Theme.accentTintBrush

    PlainText {
        id: pillText
        anchors.centerIn: parent
        text: "current"
        font.pixelSize: Theme.dialogs.pillFontSize
        font.weight: Theme.controls.semibold
        color: Theme.accentBrush
    }
}
