import QtQuick
import QtQuick.Templates as T
import Orvo

// A slim scroll bar: no line buttons; while the pointer is away its thumb is a thin sliver at the bar's far edge,
// under the pointer or while dragged the rounded track shows and the thumb grows to full thickness in the accent,
// both within a short transition. Shown while the view scrolls or the pointer is over it, as the stock bar.
T.ScrollBar {
    id: control

    // A control given no room draws nothing, not even its parts that reach past its edges.
    clip: width <= 0 || height <= 0

    readonly property bool expanded: control.hovered || control.pressed
    readonly property real thickness: Theme.controls.scrollBarThickness

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: 0
    visible: control.policy !== T.ScrollBar.AlwaysOff
    minimumSize: vertical ? width / height : height / width
    opacity: control.policy === T.ScrollBar.AlwaysOn || (control.active && control.size < 1.0) ? 1 : 0

    Behavior on opacity {
        NumberAnimation { duration: Theme.controls.scrollBarTransition }
    }

    contentItem: Item {
        implicitWidth: control.thickness
        implicitHeight: control.thickness

        Rectangle {
            // Thin at rest: a quarter of the thickness, moved to the bar's far edge.
            readonly property real shown: control.expanded ? control.thickness
                                                           : control.thickness * Theme.controls.scrollBarSliverScale
            readonly property real offset: control.expanded ? 0 : Theme.controls.scrollBarSliverOffset

            x: control.vertical ? (parent.width - shown) / 2 + offset : 0
            y: control.vertical ? 0 : (parent.height - shown) / 2 + offset
            width: control.vertical ? shown : parent.width
            height: control.vertical ? parent.height : shown
            radius: Theme.controls.scrollBarRadius
            color: control.expanded ? Theme.accentBrush : Theme.mutedBrush

            Behavior on width {
                enabled: control.vertical
                NumberAnimation { duration: Theme.controls.scrollBarTransition }
            }
            Behavior on height {
                enabled: !control.vertical
                NumberAnimation { duration: Theme.controls.scrollBarTransition }
            }
            Behavior on color {
                ColorAnimation { duration: Theme.controls.scrollBarTransition }
            }
        }
    }

    background: Rectangle {
        implicitWidth: control.thickness
        implicitHeight: control.thickness
        radius: Theme.controls.scrollBarRadius
        color: Theme.hoverBrush
        opacity: control.expanded ? 1 : 0

        Behavior on opacity {
            NumberAnimation { duration: Theme.controls.scrollBarTransition }
        }
    }
}
