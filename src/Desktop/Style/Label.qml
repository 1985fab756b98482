import QtQuick
import QtQuick.Templates as T
import Orvo

// A stock label (the titles of the stock dialogs and panes): text in the theme's text colour, links in its accent.
T.Label {
    id: control

    color: Theme.textBrush
    linkColor: Theme.accentBrush
}
