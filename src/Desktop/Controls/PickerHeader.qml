pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The head of a picker, at the top of its column: the semibold title, an optional muted note, an optional search box
// and the list's message (hidden while empty). The box shows the search text a view model holds and hands each edit
// back through searchEdited; Enter and Down reach the picker only where it takes them (choosesOnEnter, movesOnDown).
ColumnLayout {
    id: header

    property string title: ""
    property real titleFontSize: Theme.pickers.pickerTitleFontSize
    property string note: ""
    property real noteFontSize: Theme.pickers.noteFontSize
    // The box: shown where it has a name.
    property string searchName: ""
    property string search: ""
    property alias placeholderText: field.placeholderText
    property string searchAccessibleName: ""
    property alias searchFontSize: field.font.pixelSize
    property alias maximumLength: field.maximumLength
    property bool choosesOnEnter: false
    property bool movesOnDown: false
    property string message: ""
    property string messageName: ""
    readonly property alias searchBox: field

    signal searchEdited(string text)
    signal enterPressed
    signal downPressed

    Layout.fillWidth: true
    spacing: Theme.pickers.pickerSpacing

    PlainText {
        Layout.fillWidth: true
        text: header.title
        font.pixelSize: header.titleFontSize
        font.weight: Theme.controls.semibold
    }
    PlainText {
        Layout.fillWidth: true
        visible: header.note !== ""
        text: header.note
        wrapMode: Text.Wrap
        font.pixelSize: header.noteFontSize
        color: Theme.mutedBrush
    }
    TextField {
        id: field
        objectName: header.searchName
        Layout.fillWidth: true
        Accessible.name: header.searchAccessibleName
        visible: header.searchName !== ""
        text: header.search
        onTextEdited: header.searchEdited(field.text)
        maximumLength: 255
        font.family: Theme.controls.fontFamily
        font.pixelSize: Theme.pickers.searchFontSize
        Keys.onReturnPressed: event => header.takeEnter(event)
        Keys.onEnterPressed: event => header.takeEnter(event)
        Keys.onDownPressed: event => {
            event.accepted = header.movesOnDown;
            if (header.movesOnDown)
                header.downPressed();
        }
    }
    PlainText {
        objectName: header.messageName
        Layout.fillWidth: true
        visible: header.message !== ""
        text: header.message
        wrapMode: Text.Wrap
        font.pixelSize: header.noteFontSize
        color: Theme.mutedBrush
    }

    function takeEnter(event: KeyEvent): void {
        event.accepted = header.choosesOnEnter;
        if (header.choosesOnEnter)
            header.enterPressed();
    }
}
