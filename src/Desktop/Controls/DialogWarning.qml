pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// A dialog's warning line: why it cannot run now, or what it puts at risk; wrapped across the dialog at the message
// size, in the warning colour unless the risk is a loss (the view then sets the danger colour).
PlainText {
    Layout.fillWidth: true
    wrapMode: Text.Wrap
    font.pixelSize: Theme.blocks.messageFontSize
    color: Theme.warningTextBrush
}
