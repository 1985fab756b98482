import QtQuick
import Orvo

// Plain text of the settings window; "muted" draws it smaller, at reduced opacity, and wraps it.
Text {
    property bool muted: false

    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.family: Theme.controls.fontFamily
    font.pixelSize: muted ? Theme.settings.mutedFontSize : Theme.settings.textFontSize
    color: Theme.textBrush
    opacity: muted ? Theme.settings.mutedOpacity : 1
}
