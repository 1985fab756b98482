import QtQuick
import Orvo

// The ground of a text field or text area: rounded, on the stock controls' text ground of the variant (its own under
// the pointer and with focus, the same in the dark variants), the accent border with focus; disabled in the variant's
// disabled ground and border. Its field sets its enabled state: a text area in a scroll view lends it its ground,
// which then lies under the view rather than under the field.
Rectangle {
    id: ground

    property bool hovered: false
    property bool focused: false

    radius: Theme.controls.textFieldRadius
    border.width: Theme.controls.borderWidth
    color: !ground.enabled ? Theme.stock.textControlBackgroundDisabled
         : ground.focused ? Theme.stock.textControlBackgroundFocused
         : ground.hovered ? Theme.stock.textControlBackgroundPointerOver
         : Theme.stock.textControlBackground
    border.color: !ground.enabled ? Theme.stock.textControlBorderBrushDisabled
                : ground.focused ? Theme.accentBrush : Theme.dividerBrush
}
