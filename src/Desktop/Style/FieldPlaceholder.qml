import QtQuick
import QtQuick.Controls.impl

// The hint of a text field or a text area while it is empty, cut short with an ellipsis where it does not fit. Its
// field places it over the text's place (inside the paddings) and lends it the hint's text, font, colour and
// alignment.
PlaceholderText {
    elide: Text.ElideRight
}
