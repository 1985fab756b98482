pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvo

// A caption of the workspace sidebar over its group of buttons ("BRANCH", "STASH AND TAGS").
PlainText {
    Layout.leftMargin: Theme.pickers.sidebarCaptionMarginLeft
    Layout.topMargin: Theme.pickers.sidebarCaptionMarginTop - Theme.shell.sidebarSpacing
    Layout.bottomMargin: Theme.pickers.sidebarCaptionMarginBottom - Theme.shell.sidebarSpacing
    font.pixelSize: Theme.toolbar.captionFontSize
    font.weight: Theme.controls.semibold
    color: Theme.mutedBrush
}
