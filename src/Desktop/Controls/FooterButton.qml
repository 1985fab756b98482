import QtQuick
import Orvo

// A button of a dialog's footer, padded as every footer button is.
CommandButton {
    leftPadding: Theme.blocks.footerButtonPaddingH
    rightPadding: Theme.blocks.footerButtonPaddingH
    topPadding: Theme.blocks.footerButtonPaddingV
    bottomPadding: Theme.blocks.footerButtonPaddingV
}
