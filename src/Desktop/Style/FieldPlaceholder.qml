import QtQuick
import QtQuick.Controls.impl

// The hint of a text field or a text area while it is empty, cut short with an ellipsis where it does not fit. Its
// field places it over the text's place (inside the paddings) and lends it the hint's text, font and colour (a
// one-line field its vertical alignment too; a text area's hint starts at the top, as the area's first line does).
// It draws its text the window's way, as its field does.
PlaceholderText {
    elide: Text.ElideRight
}
