pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// Plain text of the settings window; "muted" draws it smaller, at reduced opacity, and wraps it.
PlainText {
    property bool muted: false

    wrapMode: Text.Wrap
    font.pixelSize: muted ? Theme.settings.mutedFontSize : Theme.settings.textFontSize
    opacity: muted ? Theme.settings.mutedOpacity : 1
}
