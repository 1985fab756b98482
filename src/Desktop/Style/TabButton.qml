import QtQuick
import QtQuick.Templates as T
import Orvo

// A tab: its plain label in the text colour, semibold while it is the current tab, on the hover ground under the
// pointer and the selection ground while current.
T.TabButton {
    id: control

    // A control given no room draws nothing, not even its parts that reach past its edges.
    clip: width <= 0 || height <= 0

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    hoverEnabled: true
    leftPadding: Theme.controls.listItemPaddingH
    rightPadding: Theme.controls.listItemPaddingH
    topPadding: Theme.controls.listItemPaddingV
    bottomPadding: Theme.controls.listItemPaddingV
    spacing: Theme.controls.listItemSpacing
    font.weight: control.checked ? Theme.controls.semibold : Font.Normal

    icon.width: Theme.controls.listItemIconSize
    icon.height: Theme.controls.listItemIconSize
    icon.color: Theme.textBrush

    contentItem: ButtonFace {
        button: control
        color: Theme.textBrush
    }

    background: Rectangle {
        implicitHeight: Theme.controls.listItemMinHeight
        radius: Theme.controls.listItemRadius
        color: control.checked ? Theme.selectedBrush : control.hovered ? Theme.hoverBrush : "transparent"
        border.width: control.visualFocus ? Theme.controls.borderWidth : 0
        border.color: Theme.accentBrush
    }
}
