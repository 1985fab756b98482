pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Orvo

// The thin activity indicator: a progress bar that is only ever indeterminate. It shows at once when `isActive`
// turns true and, when it turns false, stays until the sweep in progress has ended (BusyBarTiming), so a sweep is
// never cut off. The track is at least two pixels high; two accent segments sweep across it, restarting together
// every cycle, and start from the beginning each time the bar is shown.
T.ProgressBar {
    id: bar

    // Work is running.
    property bool isActive: false
    // The length of one animation cycle in milliseconds; a hide waits for the end of the cycle in progress.
    property int cycle: Theme.busyBar.cycle
    readonly property alias hidePending: timing.hidePending
    // Where each segment is, in pixels from the track's start (its translation).
    property real firstOffset: firstWidth * Theme.busyBar.firstStart
    property real secondOffset: secondWidth * Theme.busyBar.secondStart
    readonly property real firstWidth: bar.width * Theme.busyBar.firstWidth
    readonly property real secondWidth: bar.width * Theme.busyBar.secondWidth
    readonly property bool sweeping: bar.visible && bar.indeterminate

    visible: timing.shown
    indeterminate: timing.indeterminate
    implicitWidth: Theme.controls.progressWidth
    implicitHeight: Theme.busyBar.minHeight

    BusyBarTiming {
        id: timing
        active: bar.isActive
        cycle: bar.cycle
    }

    SequentialAnimation {
        running: bar.sweeping
        loops: Animation.Infinite

        NumberAnimation {
            target: bar
            property: "firstOffset"
            from: bar.firstWidth * Theme.busyBar.firstStart
            to: bar.firstWidth * Theme.busyBar.firstEnd
            duration: Theme.busyBar.firstTravel
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Theme.busyBar.keySpline
        }
        PauseAnimation {
            duration: Theme.busyBar.cycle - Theme.busyBar.firstTravel
        }
    }
    SequentialAnimation {
        running: bar.sweeping
        loops: Animation.Infinite

        PropertyAction {
            target: bar
            property: "secondOffset"
            value: bar.secondWidth * Theme.busyBar.secondStart
        }
        PauseAnimation {
            duration: Theme.busyBar.secondWait
        }
        NumberAnimation {
            target: bar
            property: "secondOffset"
            from: bar.secondWidth * Theme.busyBar.secondStart
            to: bar.secondWidth * Theme.busyBar.secondEnd
            duration: Theme.busyBar.cycle - Theme.busyBar.secondWait
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Theme.busyBar.keySpline
        }
    }

    background: Rectangle {
        objectName: "ProgressBarRoot"
        implicitHeight: Theme.busyBar.minHeight
        radius: Math.min(Theme.busyBar.cornerRadius, height / 2)
        color: Theme.dividerBrush
        clip: true

        Rectangle {
            objectName: "IndeterminateProgressBarIndicator"
            x: bar.firstOffset
            width: bar.firstWidth
            height: parent.height
            radius: parent.radius
            color: Theme.stock.systemAccent
        }
        Rectangle {
            objectName: "IndeterminateProgressBarIndicator2"
            x: bar.secondOffset
            width: bar.secondWidth
            height: parent.height
            radius: parent.radius
            color: Theme.stock.systemAccent
        }
    }
    contentItem: Item {
        implicitHeight: Theme.busyBar.minHeight
    }
}
