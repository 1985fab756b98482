import QtQuick
import QtQuick.Templates as T
import Orvo

// Every button of the program: the theme's look for its style classes (StyleClass.names) and its state, drawn
// as a rounded, bordered ground under the stock icon and label.
T.Button {
    id: control

    // A control given no room draws nothing, not even its parts that reach past its edges.
    clip: width <= 0 || height <= 0

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding, control.StyleClass.minWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    // A desktop program's buttons answer the pointer resting on them (their look, their tool tips).
    hoverEnabled: true

    leftPadding: control.StyleClass.leftPadding
    topPadding: control.StyleClass.topPadding
    rightPadding: control.StyleClass.rightPadding
    bottomPadding: control.StyleClass.bottomPadding
    opacity: control.StyleClass.opacity
    icon.color: control.StyleClass.foreground

    // The classes that set a size or weight of their own.
    Binding on font.pixelSize {
        value: control.StyleClass.fontSize
        when: control.StyleClass.fontSize > 0
    }
    Binding on font.weight {
        value: control.StyleClass.fontWeight
        when: control.StyleClass.fontWeight > 0
    }

    contentItem: ButtonFace {
        button: control
    }

    background: ButtonGround {
        button: control
    }
}
