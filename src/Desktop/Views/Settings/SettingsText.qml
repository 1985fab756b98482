import QtQuick
import Orvo

// Plain text of the settings window; "muted" draws it in the muted colour at 12 pixels and wraps it.
Text {
    property bool muted: false

    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.family: Theme.controls.fontFamily
    font.pixelSize: muted ? 12 : 13
    color: muted ? Theme.mutedBrush : Theme.textBrush
}
