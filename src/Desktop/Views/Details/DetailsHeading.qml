import QtQuick
import Orvo

// A section heading of the repository details dialog.
Text {
    textFormat: Text.PlainText
    font.family: Theme.controls.fontFamily
    font.pixelSize: Theme.dialogs.detailsHeadingFontSize
    font.weight: Font.DemiBold
    color: Theme.textBrush
}
