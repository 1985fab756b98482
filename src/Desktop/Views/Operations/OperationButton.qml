pragma ComponentBehavior: Bound

import QtQuick
import Orvo

// A button of an operation page's footer or of its abort question: small, or larger for the step that finishes the
// operation (finishes).
CommandButton {
    id: button

    property bool finishes: false

    font.family: Theme.controls.fontFamily
    font.pixelSize: button.finishes ? Theme.merge.finishFontSize : Theme.merge.smallButtonFontSize
    leftPadding: button.finishes ? Theme.merge.finishPaddingH : Theme.merge.smallButtonPaddingH
    rightPadding: button.finishes ? Theme.merge.finishPaddingH : Theme.merge.smallButtonPaddingH
    topPadding: button.finishes ? Theme.merge.finishPaddingV : Theme.merge.smallButtonPaddingV
    bottomPadding: button.finishes ? Theme.merge.finishPaddingV : Theme.merge.smallButtonPaddingV
}
