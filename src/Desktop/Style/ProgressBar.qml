import QtQuick
import QtQuick.Templates as T
import Orvo

// A progress bar in the stock controls' accent on a divider-coloured track. The style class "thin" makes it a
// busy strip: always indeterminate and two pixels high. While indeterminate, a segment sweeps across once a second.
T.ProgressBar {
    id: control

    // A control given no room draws nothing, not even its parts that reach past its edges.
    clip: width <= 0 || height <= 0

    readonly property bool thin: control.StyleClass.count > 0 && control.StyleClass.has("thin")
    readonly property bool sweeping: control.visible && (control.indeterminate || control.thin)
    // Where the sweeping segment is: 0 just before the bar's start, 1 just past its end.
    property real sweep

    NumberAnimation on sweep {
        running: control.sweeping
        loops: Animation.Infinite
        from: 0
        to: 1
        duration: Theme.controls.progressCycle
        easing.type: Easing.InOutCubic
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: thin ? Theme.controls.thinProgressHeight
                         : Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                    implicitContentHeight + topPadding + bottomPadding)

    contentItem: Item {
        implicitHeight: Theme.controls.progressHeight
        implicitWidth: Theme.controls.progressWidth
        clip: true

        // Determinate: the share done.
        Rectangle {
            visible: !control.sweeping
            x: control.mirrored ? parent.width - width : 0
            width: parent.width * control.position
            height: parent.height
            radius: height / 2
            color: Theme.stock.systemAccent
        }
        // Indeterminate: a segment sweeping across.
        Rectangle {
            visible: control.sweeping
            width: parent.width * Theme.controls.progressSegment
            height: parent.height
            x: (parent.width + width) * control.sweep - width
            radius: height / 2
            color: Theme.stock.systemAccent
        }
    }

    background: Rectangle {
        implicitWidth: Theme.controls.progressWidth
        implicitHeight: control.thin ? Theme.controls.thinProgressHeight : Theme.controls.progressHeight
        radius: height / 2
        color: Theme.dividerBrush
    }
}
