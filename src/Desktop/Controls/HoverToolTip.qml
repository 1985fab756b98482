pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Orvo

// A plain tool tip (PlainToolTip) on `host`, made the first time it is asked to show with a text, and kept. A tip is
// a popup of its own and most items are never hovered: the rows of a long list, made and reused as it scrolls or
// filters, and the window's bars make none until the pointer rests on one.
QtObject {
    id: holder

    // The item the tip explains and lies on.
    required property Item host
    // Whether the tip is asked for: the item is hovered.
    property bool shown: false
    property string text: ""
    // The button whose press dismisses the tip (see PlainToolTip); none for an item that is not pressed.
    property T.AbstractButton control: null
    // The made tip's object name.
    property string name: ""
    // The tip, once made.
    property PlainToolTip tip: null

    function make() {
        if (holder.tip === null && holder.shown && holder.text.length > 0)
            holder.tip = maker.createObject(holder.host) as PlainToolTip;
    }
    onShownChanged: holder.make()
    onTextChanged: holder.make()
    Component.onCompleted: holder.make()

    readonly property Component maker: Component {
        id: maker

        PlainToolTip {
            objectName: holder.name
            // Only over an item in a window: a pointer cannot rest on one that no window shows (the row of a closed
            // menu), and a tip there would have no window to open in.
            shown: holder.shown && holder.host.Window.window !== null
            control: holder.control
            text: holder.text
        }
    }
}
