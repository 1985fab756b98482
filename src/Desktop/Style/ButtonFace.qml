import QtQuick
import QtQuick.Templates as T
import Orvo

// What a button-like control of the style draws over its ground: its icon and its text, plain; a button's (Button,
// ToolButton) in its look's colours, a list row's, a tab's or a menu row's in the colour that control sets.
PlainIconLabel {
    required property T.AbstractButton button

    spacing: button.spacing
    mirrored: button.mirrored
    display: button.display
    iconName: button.icon.name
    iconSource: button.icon.source
    iconWidth: button.icon.width
    iconHeight: button.icon.height
    iconColor: button.icon.color
    iconCache: button.icon.cache
    text: button.text
    font: button.font
    color: button.StyleClass.foreground
}
