import QtQuick
import QtQuick.Templates as T
import Orvo

// A stock label (the titles of the stock dialogs and panes): plain text (markup shows as the characters it is made
// of) in the theme's text colour, its hidden marks written out as their escapes.
T.Label {
    id: control

    onTextChanged: VisibleText.keep(control)
    Component.onCompleted: VisibleText.keep(control)

    textFormat: Text.PlainText
    color: Theme.textBrush
    linkColor: Theme.accentBrush
}
