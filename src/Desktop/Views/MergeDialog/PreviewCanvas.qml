pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// The canvas of a preview drawing of the merge dialog, over the whole drawing, painted at once and again whenever
// the theme's muted or strong accent colour changes (a drawing that reads more colours repaints on those as well).
Canvas {
    id: drawing

    readonly property color muted: Theme.mutedBrush
    readonly property color strong: Theme.accentStrongBrush

    anchors.fill: parent
    renderStrategy: Canvas.Immediate
    onMutedChanged: drawing.requestPaint()
    onStrongChanged: drawing.requestPaint()
}
