import QtQuick
import QtQuick.Templates as T
import Orvo

// A list row: rounded, its text always in the text colour; the pointer over it shows the hover ground, a
// highlighted (selected) row the stock controls' translucent accent, stronger under the pointer and pressed.
T.ItemDelegate {
    id: control

    // A control given no room draws nothing, not even its parts that reach past its edges.
    clip: width <= 0 || height <= 0

    implicitWidth: extent.width
    implicitHeight: extent.height
    ControlExtent { id: extent; control: control; indicatorHeight: control.implicitIndicatorHeight; minimumHeight: Theme.controls.listItemMinHeight }

    leftPadding: Theme.controls.listItemPaddingH
    rightPadding: Theme.controls.listItemPaddingH
    topPadding: Theme.controls.listItemPaddingV
    bottomPadding: Theme.controls.listItemPaddingV
    spacing: Theme.controls.listItemSpacing

    icon.width: Theme.controls.listItemIconSize
    icon.height: Theme.controls.listItemIconSize
    icon.color: Theme.textBrush

    contentItem: ButtonFace {
        button: control
        alignment: control.display === T.AbstractButton.IconOnly || control.display === T.AbstractButton.TextUnderIcon ? Qt.AlignCenter : Qt.AlignLeft
        color: Theme.textBrush
    }

    background: Rectangle {
        radius: Theme.controls.listItemRadius
        visible: control.down || control.highlighted || control.hovered || control.visualFocus
        color: control.highlighted
               ? (control.down ? Theme.stock.systemControlHighlightListAccentHighBrush
                  : control.hovered ? Theme.stock.systemControlHighlightListAccentMediumBrush
                  : Theme.stock.systemControlHighlightListAccentLowBrush)
               : control.down ? Theme.selectedBrush : Theme.hoverBrush
        border.width: control.visualFocus ? Theme.controls.borderWidth : 0
        border.color: Theme.accentBrush
    }
}
