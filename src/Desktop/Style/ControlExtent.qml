import QtQuick
import QtQuick.Templates as T

// The implicit size of a stock control that has an indicator (a check box, a radio button, a switch, a list row, a
// combo box): the larger of its ground with the insets and its content with the paddings across, and down the
// largest of those, its indicator with the paddings and the control's own least height. The control holds it as a
// child with an id and reads it through the id: read through a property of the control, the sizes would be left to
// the interpreter.
QtObject {
    id: extent

    required property T.Control control
    property real indicatorHeight: 0
    property real minimumHeight: 0

    readonly property real width: Math.max(extent.control.implicitBackgroundWidth + extent.control.leftInset + extent.control.rightInset,
                                           extent.control.implicitContentWidth + extent.control.leftPadding + extent.control.rightPadding)
    readonly property real height: Math.max(extent.control.implicitBackgroundHeight + extent.control.topInset + extent.control.bottomInset,
                                            extent.control.implicitContentHeight + extent.control.topPadding + extent.control.bottomPadding,
                                            extent.indicatorHeight + extent.control.topPadding + extent.control.bottomPadding,
                                            extent.minimumHeight)
}
