pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A strip's button with a line icon before its label, each in its own colour (the label's is the theme's text
// colour unless set).
BannerButton {
    id: button

    property string iconKind: ""
    property string iconName: ""
    property color iconColor: Theme.textBrush
    property color labelColor: Theme.textBrush

    contentItem: LineIconLabel {
        spacing: Theme.status.bannerButtonSpacing
        iconKind: button.iconKind
        iconName: button.iconName
        iconSize: Theme.status.bannerButtonIconSize
        iconColor: button.iconColor
        label: button.text
        font: button.font
        color: button.labelColor
    }
}
