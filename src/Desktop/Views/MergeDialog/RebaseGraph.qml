pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The drawing of a rebase preview, 250 by 82: the base's lane above, the current branch's own commits below as they
// are before the rebase, and on the right the same commits replayed on top of the base with new ids. It always
// shows three earlier and three replayed commits; the counts are told in words beside it.
Item {
    id: graph

    property string branchName: ""
    property string ontoName: ""

    implicitWidth: Theme.mergeDialog.graphWidth
    implicitHeight: Theme.mergeDialog.rebaseGraphHeight

    GraphLabel {
        x: 0
        y: 18
        width: 80
        text: graph.ontoName
    }
    GraphLabel {
        x: 0
        y: 56
        width: 80
        text: "before"
        elide: Text.ElideNone
    }
    PreviewCanvas {
        id: drawing

        onPaint: {
            const context = drawing.getContext("2d");
            context.reset();
            context.globalAlpha = 0.55;
            context.strokeStyle = drawing.muted;
            context.lineWidth = 2;
            context.beginPath();
            context.moveTo(86, 62);
            context.bezierCurveTo(98, 62, 98, 24, 110, 24);
            context.lineTo(150, 24);
            context.stroke();
            context.lineWidth = 1.6;
            context.setLineDash([2, 2]);
            context.beginPath();
            context.moveTo(86, 62);
            context.lineTo(150, 62);
            context.stroke();
            context.setLineDash([]);
            context.globalAlpha = 1;
            context.strokeStyle = drawing.strong;
            context.lineWidth = 2;
            context.beginPath();
            context.moveTo(150, 24);
            context.lineTo(236, 24);
            context.stroke();
            context.lineWidth = 1.5;
            context.setLineDash([2.5, 2]);
            context.beginPath();
            context.moveTo(156, 60);
            context.bezierCurveTo(176, 58, 184, 46, 190, 34);
            context.stroke();
            context.setLineDash([]);
            context.lineCap = "round";
            context.lineJoin = "round";
            context.beginPath();
            context.moveTo(185, 36);
            context.lineTo(191, 32);
            context.lineTo(193, 39);
            context.stroke();
            context.globalAlpha = 0.55;
            context.fillStyle = drawing.muted;
            for (const centre of [[86, 62], [122, 24], [146, 24]]) {
                context.beginPath();
                context.arc(centre[0], centre[1], 4.5, 0, 2 * Math.PI);
                context.fill();
            }
            context.globalAlpha = 0.7;
            context.strokeStyle = drawing.muted;
            context.setLineDash([1.5, 1.5]);
            for (const x of [106, 126, 146]) {
                context.beginPath();
                context.arc(x, 62, 4, 0, 2 * Math.PI);
                context.stroke();
            }
            context.setLineDash([]);
            context.globalAlpha = 1;
            context.fillStyle = drawing.strong;
            for (const x of [172, 196, 220]) {
                context.beginPath();
                context.arc(x, 24, 5, 0, 2 * Math.PI);
                context.fill();
            }
        }
    }
    GraphLabel {
        x: 140
        y: 2
        width: 110
        horizontalAlignment: Text.AlignRight
        text: graph.branchName
        font.pixelSize: Theme.mergeDialog.graphFontSize - 1
        font.weight: Theme.controls.semibold
        color: Theme.accentBrush
    }
    GraphLabel {
        x: 196
        y: 40
        width: 54
        horizontalAlignment: Text.AlignHCenter
        text: "new ids"
        elide: Text.ElideNone
        font.pixelSize: Theme.mergeDialog.graphFontSize - 1
        font.weight: Theme.controls.semibold
        color: Theme.accentBrush
    }
}
