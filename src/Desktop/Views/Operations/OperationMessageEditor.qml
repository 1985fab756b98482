pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvo

// The message box of an operation page's footer: plain text, wrapped, between the theme's least and greatest
// height (a longer message scrolls inside it), at most the theme's number of characters (more input is refused).
// It shows the message the operation holds, and edits go to it.
ScrollView {
    id: box

    // The editor's name; the box is named after it with "Scroller".
    property string editorName: ""
    property OperationViewModel operation: null
    readonly property string message: box.operation !== null ? box.operation.message : ""
    property string placeholder: ""
    property string accessibleName: ""
    // The repository the operation runs in: the editor takes no edits while none is open or while it is written.
    property Repository repository: null
    readonly property alias editor: editor

    objectName: box.editorName + "Scroller"
    implicitHeight: Math.max(Theme.merge.messageMinHeight, Math.min(Theme.merge.messageMaxHeight,
                                                                     editor.implicitHeight))
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    TextArea {
        id: editor
        objectName: box.editorName
        text: box.message
        onTextChanged: {
            if (editor.length > Theme.merge.messageMaxLength) {
                editor.remove(Theme.merge.messageMaxLength, editor.length);
                return;
            }
            if (box.operation !== null && editor.text !== box.message)
                box.operation.message = editor.text;
        }
        enabled: box.repository !== null && !box.repository.isWriting
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        placeholderText: box.placeholder
        font.family: Theme.controls.fontFamily
        font.pixelSize: Theme.merge.messageFontSize
        Accessible.name: box.accessibleName
    }
}
