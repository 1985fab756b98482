import QtQuick
import Orvo

// The small accent-tinted "current" pill beside the current branch.
Rectangle {
    implicitWidth: pillText.implicitWidth + 2 * Theme.dialogs.pillPaddingH
    implicitHeight: pillText.implicitHeight + 2 * Theme.dialogs.pillPaddingV
    radius: Theme.dialogs.pillRadius
    color: Theme.accentTintBrush

    Text {
        id: pillText
        anchors.centerIn: parent
        text: "current"
        textFormat: Text.PlainText
        font.family: Theme.controls.fontFamily
        font.pixelSize: Theme.dialogs.pillFontSize
        font.weight: Theme.controls.semibold
        color: Theme.accentBrush
    }
}
