pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A button inside a warning or notice strip: the strip's text size, the strip's button paddings.
CommandButton {
    font.pixelSize: Theme.status.bannerFontSize
    leftPadding: Theme.status.bannerButtonPaddingH
    rightPadding: Theme.status.bannerButtonPaddingH
    topPadding: Theme.status.bannerButtonPaddingV
    bottomPadding: Theme.status.bannerButtonPaddingV
}
