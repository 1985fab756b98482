import QtQuick
import QtQuick.Templates as T
import Orvo

// A stock label (the titles of the stock dialogs and panes): plain text (markup shows as the characters it is made
// of) in the theme's text colour.
T.Label {
    id: control

    textFormat: Text.PlainText
    color: Theme.textBrush
    linkColor: Theme.accentBrush
}
