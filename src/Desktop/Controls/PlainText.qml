pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// Free text: drawn plainly, always (markup in a repository's text shows as the characters it is made of, an image it
// names is never fetched), in the theme's font and text colour. A view sets only what differs: size, weight, colour,
// elision, wrapping. A text format a view sets is put back to plain text, at creation and after. Its hidden marks
// (direction controls and zero-width characters) are written out as their escapes (VisibleText.keep), for every
// text its binding gives.
Text {
    id: label

    textFormat: Text.PlainText
    font.family: Theme.controls.fontFamily
    color: Theme.textBrush

    onTextFormatChanged: label.keepPlain()
    onTextChanged: VisibleText.keep(label)
    Component.onCompleted: {
        label.keepPlain();
        VisibleText.keep(label);
    }

    function keepPlain(): void {
        if (label.textFormat !== Text.PlainText)
            label.textFormat = Text.PlainText;
    }
}
