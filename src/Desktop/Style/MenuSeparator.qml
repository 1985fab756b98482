import QtQuick
import QtQuick.Templates as T
import Orvo

// A line between a menu's rows, in the divider colour.
T.MenuSeparator {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    horizontalPadding: Theme.controls.menuSeparatorMarginH
    verticalPadding: Theme.controls.menuSeparatorMarginV

    contentItem: Rectangle {
        implicitHeight: Theme.controls.borderWidth
        color: Theme.dividerBrush
    }
}
