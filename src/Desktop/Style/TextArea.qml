import QtQuick
import QtQuick.Controls.impl
import QtQuick.Templates as T
import Orvo

// A text area: the text field's look over several lines.
T.TextArea {
    id: control

    // A control given no room draws nothing, not even its parts that reach past its edges.
    clip: width <= 0 || height <= 0

    implicitWidth: Math.max(contentWidth + leftPadding + rightPadding,
                            implicitBackgroundWidth + leftInset + rightInset,
                            placeholder.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(contentHeight + topPadding + bottomPadding,
                             implicitBackgroundHeight + topInset + bottomInset,
                             placeholder.implicitHeight + topPadding + bottomPadding)

    padding: Theme.controls.fieldPadding
    leftPadding: Theme.controls.fieldPaddingLeft

    color: enabled ? Theme.textBrush : Theme.stock.textControlForegroundDisabled
    selectionColor: Theme.selectedBrush
    selectedTextColor: Theme.textBrush
    placeholderTextColor: Theme.mutedBrush

    // At the top of the text's place, where the area's first line starts.
    FieldPlaceholder {
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        visible: !control.length && !control.preeditText && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
    }

    background: FieldGround {
        enabled: control.enabled
        hovered: control.hovered
        focused: control.activeFocus
    }
}
