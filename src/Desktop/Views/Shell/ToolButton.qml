import QtQuick
import Orvo

// A tool bar's button: a line icon in a rounded tile above a small label, bound to a command like every
// CommandButton. accent draws the icon in the accent colour; highlighted outlines the tile in it; pending (something
// waits for this action) does both and shows the label in the accent colour too.
CommandButton {
    id: button

    // The icon's kind.
    property string kind: "file"
    property bool accent: false
    property bool pending: false
    // The tile is outlined in the accent colour.
    readonly property bool tileHighlighted: button.highlighted || button.pending
    // The icon is drawn in the accent colour.
    readonly property bool glyphAccented: button.accent || button.pending

    // The style draws the tool button's ground: transparent, the hover colour under the pointer, an accent border
    // under keyboard focus, faded when disabled.
    StyleClass.names: ["tool"]
    font.family: Theme.controls.fontFamily

    contentItem: Column {
        spacing: Theme.toolbar.toolSpacing

        Rectangle {
            objectName: "IconTile"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.toolbar.tileSize
            height: Theme.toolbar.tileSize
            radius: Theme.toolbar.tileRadius
            color: Theme.controlBrush
            border.width: Theme.toolbar.tileBorderWidth
            border.color: button.tileHighlighted ? Theme.accentBrush : Theme.dividerBrush

            LineIcon {
                objectName: "ToolGlyph"
                anchors.centerIn: parent
                width: Theme.toolbar.toolGlyphSize
                height: Theme.toolbar.toolGlyphSize
                kind: button.kind
                foreground: button.glyphAccented ? Theme.accentBrush : Theme.textBrush
            }
        }
        Text {
            objectName: "ToolLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: VisibleText.of(button.text)
            textFormat: Text.PlainText
            font.family: button.font.family
            font.pixelSize: button.font.pixelSize
            font.weight: button.pending ? Theme.controls.semibold : Font.Normal
            color: button.pending ? Theme.accentBrush : Theme.textBrush
        }
    }
}
