import QtQuick
import QtQuick.Templates as T
import Orvo

// The spinner: an arc of 270 degrees in the accent with round ends, 32 pixels square unless given a size, that turns
// once a second while it runs and shows nothing while it does not. The arc is painted once for its size and colour;
// the turning is a rotation of the painted arc.
T.BusyIndicator {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 0

    contentItem: Canvas {
        readonly property color stroke: Theme.stock.systemAccent

        implicitWidth: Theme.controls.spinnerSize
        implicitHeight: Theme.controls.spinnerSize
        visible: control.running
        onStrokeChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const context = getContext("2d");
            context.reset();
            const line = Theme.controls.spinnerStrokeWidth;
            const radius = (Math.min(width, height) - line) / 2;
            if (radius <= 0)
                return;
            context.lineWidth = line;
            context.lineCap = "round";
            context.strokeStyle = stroke;
            context.beginPath();
            context.arc(width / 2, height / 2, radius, 0, Theme.controls.spinnerSweep * Math.PI / 180, false);
            context.stroke();
        }

        RotationAnimator on rotation {
            running: control.running && control.visible
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: Theme.controls.spinnerTurn
        }
    }
}
