pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The small drawing of a merge preview, 250 by 78: either a merge commit joining the source's lane (below) into the
// target's (above), or a fast-forward that moves the target (below) up to the source's tip. The branch labels sit at
// the left, 88 wide, cut with an ellipsis; a branch not chosen shows as an empty label.
Item {
    id: graph

    property bool fastForward: false
    property string fromName: ""
    property string intoName: ""

    implicitWidth: Theme.mergeDialog.graphWidth
    implicitHeight: Theme.mergeDialog.mergeGraphHeight

    GraphLabel {
        x: 0
        y: 16
        width: Theme.mergeDialog.graphLabelWidth
        text: graph.fastForward ? graph.fromName : graph.intoName
        font.weight: graph.fastForward ? Font.Normal : Theme.controls.semibold
        color: graph.fastForward ? Theme.mutedBrush : Theme.accentBrush
    }
    GraphLabel {
        x: 0
        y: 50
        width: Theme.mergeDialog.graphLabelWidth
        text: graph.fastForward ? graph.intoName : graph.fromName
        font.weight: graph.fastForward ? Theme.controls.semibold : Font.Normal
        color: graph.fastForward ? Theme.accentBrush : Theme.mutedBrush
    }
    PreviewCanvas {
        id: drawing
        readonly property color tint: Theme.accentTintBrush
        readonly property color surface: Theme.surfaceBrush

        onTintChanged: drawing.requestPaint()
        onSurfaceChanged: drawing.requestPaint()

        function dot(context: var, x: real, y: real, size: real, fill: color, alpha: real) {
            context.globalAlpha = alpha;
            context.fillStyle = fill;
            context.beginPath();
            context.arc(x, y, size / 2, 0, 2 * Math.PI);
            context.fill();
            context.globalAlpha = 1;
        }

        onPaint: {
            const context = drawing.getContext("2d");
            context.reset();
            context.lineWidth = 2;
            if (graph.fastForward) {
                context.globalAlpha = 0.55;
                context.strokeStyle = drawing.muted;
                context.beginPath();
                context.moveTo(96, 58);
                context.bezierCurveTo(108, 58, 108, 24, 120, 24);
                context.lineTo(200, 24);
                context.stroke();
                context.globalAlpha = 1;
                context.strokeStyle = drawing.strong;
                context.lineWidth = 1.8;
                context.setLineDash([2, 1.6]);
                context.beginPath();
                context.moveTo(104, 58);
                context.lineTo(186, 58);
                context.quadraticCurveTo(200, 58, 200, 46);
                context.lineTo(200, 38);
                context.stroke();
                context.setLineDash([]);
                context.lineCap = "round";
                context.lineJoin = "round";
                context.beginPath();
                context.moveTo(195, 42);
                context.lineTo(200, 36);
                context.lineTo(205, 42);
                context.stroke();
                drawing.dot(context, 96, 58, 9, drawing.strong, 1);
                for (const x of [136, 168, 200])
                    drawing.dot(context, x, 24, 9, drawing.muted, 0.55);
                context.lineWidth = 1.5;
                context.setLineDash([2, 1.6]);
                context.beginPath();
                context.arc(200, 24, 11, 0, 2 * Math.PI);
                context.stroke();
                context.setLineDash([]);
            } else {
                context.globalAlpha = 0.55;
                context.strokeStyle = drawing.muted;
                context.beginPath();
                context.moveTo(96, 58);
                context.lineTo(184, 58);
                context.stroke();
                context.globalAlpha = 1;
                context.strokeStyle = drawing.strong;
                context.beginPath();
                context.moveTo(96, 58);
                context.bezierCurveTo(108, 58, 108, 24, 120, 24);
                context.lineTo(226, 24);
                context.stroke();
                context.setLineDash([2, 1.5]);
                context.beginPath();
                context.moveTo(184, 58);
                context.bezierCurveTo(206, 58, 206, 24, 226, 24);
                context.stroke();
                context.setLineDash([]);
                for (const x of [96, 118, 140, 162, 184])
                    drawing.dot(context, x, 58, 9, drawing.muted, 0.55);
                drawing.dot(context, 132, 24, 9, drawing.strong, 1);
                drawing.dot(context, 156, 24, 9, drawing.strong, 1);
                drawing.dot(context, 226, 24, 22, drawing.tint, 1);
                drawing.dot(context, 226, 24, 12, drawing.surface, 1);
                context.beginPath();
                context.arc(226, 24, 6, 0, 2 * Math.PI);
                context.stroke();
            }
        }
    }
    GraphLabel {
        x: 212
        y: 38
        width: 28
        visible: !graph.fastForward
        horizontalAlignment: Text.AlignHCenter
        text: "new"
        elide: Text.ElideNone
        font.pixelSize: Theme.mergeDialog.graphFontSize - 1
        font.weight: Theme.controls.semibold
        color: Theme.accentBrush
    }
    GraphLabel {
        x: 214
        y: 16
        width: 36
        visible: graph.fastForward
        text: graph.intoName
        font.weight: Theme.controls.semibold
        color: Theme.accentBrush
    }
}
