import QtQuick
import QtQuick.Templates as T
import Orvo

// A button's ground in its look: the fill, the corners and the border. Button and ToolButton share it.
Rectangle {
    required property T.AbstractButton button

    color: button.StyleClass.background
    radius: button.StyleClass.radius
    border.color: button.StyleClass.border
    border.width: button.StyleClass.borderWidth
}
