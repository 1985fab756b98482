pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// One segment of the merge dialog's mode switch: an icon and a label, accented while its side is shown.
CommandButton {
    id: segment

    property string iconKind: "merge"
    property bool selected: false

    StyleClass.names: segment.selected ? ["segment", "selected"] : ["segment"]
    accessibleName: segment.text
    contentItem: LineIconLabel {
        spacing: Theme.mergeDialog.segmentIconSpacing
        iconKind: segment.iconKind
        iconSize: Theme.mergeDialog.segmentIconSize
        iconColor: segment.StyleClass.foreground
        label: segment.text
        font: segment.font
        color: segment.StyleClass.foreground
    }
}
