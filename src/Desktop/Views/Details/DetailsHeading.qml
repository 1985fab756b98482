pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A section heading of the repository details dialog.
PlainText {
    font.pixelSize: Theme.dialogs.detailsHeadingFontSize
    font.weight: Font.DemiBold
}
