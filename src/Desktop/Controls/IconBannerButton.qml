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

    contentItem: Row {
        spacing: Theme.status.bannerButtonSpacing

        LineIcon {
            objectName: button.iconName
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.status.bannerButtonIconSize
            height: Theme.status.bannerButtonIconSize
            kind: button.iconKind
            foreground: button.iconColor
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: button.font
            color: button.labelColor
        }
    }
}
