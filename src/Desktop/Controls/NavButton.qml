pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A navigation entry of the workspace sidebar: a line icon in the accent colour beside its label, bound to a
// command like every CommandButton. It is active (selected, its label semibold) while the section it stands for is
// the one shown.
CommandButton {
    id: button

    // The icon's kind.
    property string kind: "file"
    // The section this entry stands for, and the one shown now (a WorkspaceSection each).
    property int section: 0
    property int current: 0
    readonly property bool active: button.section === button.current
    // The label's colour (the operation entries give theirs the warning colour).
    property color foreground: Theme.textBrush
    // How much of the entry's right end, inside its padding, lies under what is laid over it (an operation entry's
    // count or mark): a label long enough to reach it is cut before it rather than run under it.
    property real coveredEnd: 0
    // Whether the label is cut (only where the machine's font is wider than the entry's room); the label sets it.
    property bool labelCut: false

    // The style draws the entry's ground: the selection while active, the hover colour under the pointer, an accent
    // border under keyboard focus, faded when disabled.
    StyleClass.names: button.active ? ["nav", "active"] : ["nav"]
    font.family: Theme.controls.fontFamily

    contentItem: Row {
        spacing: Theme.toolbar.navSpacing

        LineIcon {
            objectName: "NavGlyph"
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.toolbar.navIconSize
            height: Theme.toolbar.navIconSize
            kind: button.kind
            foreground: Theme.accentBrush
        }
        PlainText {
            objectName: "NavLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, button.availableWidth - Theme.toolbar.navIconSize
                                        - Theme.toolbar.navSpacing - button.coveredEnd))
            elide: Text.ElideRight
            text: VisibleText.of(button.text)
            font.family: button.font.family
            font.pixelSize: button.font.pixelSize
            font.weight: button.active ? Theme.controls.semibold : Font.Normal
            color: button.foreground
            onTruncatedChanged: button.labelCut = truncated
        }
    }
}
