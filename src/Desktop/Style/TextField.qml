import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Orvo

// A one-line text field: rounded, on the stock controls' text ground of the variant, which stays the same under
// the pointer and with focus in the dark variants; disabled in the variant's disabled ground, border and text.
T.TextField {
    id: control

    // A control given no room draws nothing, not even its parts that reach past its edges.
    clip: width <= 0 || height <= 0

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || Math.max(contentWidth, placeholder.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             placeholder.implicitHeight + topPadding + bottomPadding)

    padding: Theme.controls.fieldPadding
    leftPadding: Theme.controls.fieldPaddingLeft
    verticalAlignment: TextInput.AlignVCenter

    color: enabled ? Theme.textBrush : Theme.stock.textControlForegroundDisabled
    selectionColor: Theme.selectedBrush
    selectedTextColor: Theme.textBrush
    placeholderTextColor: Theme.mutedBrush

    background: FieldGround {
        implicitWidth: Theme.controls.fieldWidth
        implicitHeight: Theme.controls.fieldHeight
        enabled: control.enabled
        hovered: control.hovered
        focused: control.activeFocus
    }

    FieldPlaceholder {
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        visible: !control.length && !control.preeditText && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
    }
}
