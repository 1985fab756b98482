pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Orvo

// A tool tip whose text is always plain: what a repository, a remote or a provider names is shown as it is, never
// as markup (no images, links or styles, and so no request for them). Shown while `shown` holds (the item's pointer
// hover, as a rule) and its text is not empty. Pressing the `control` it explains (a button) dismisses it until the
// pointer leaves, so it never stands over what the press opened.
ToolTip {
    id: tip

    // Whether the tip is asked for: the item is hovered.
    property bool shown: false
    // The button whose press dismisses the tip; none for an item that is not pressed.
    property T.AbstractButton control: null
    property bool dismissed: false

    visible: shown && !dismissed && text.length > 0
    delay: Theme.controls.toolTipDelay
    onShownChanged: if (!shown)
                        dismissed = false

    contentItem: PlainText {
        text: VisibleText.of(tip.text)
        font: tip.font
        wrapMode: Text.Wrap
    }

    Connections {
        target: tip.control
        function onPressed() { tip.dismissed = true }
    }
}
