pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// A draft's name in a dialog: the semibold label (or a muted caption), the box (each edit goes back through edited;
// where the dialog takes it, Enter asks it to go ahead through entered) and, while the name breaks a rule, the rule
// beneath it.
ColumnLayout {
    id: field

    property string label: ""
    property bool caption: false
    property string name: ""
    property string error: ""
    property bool hasError: false
    property alias editorName: editor.objectName
    property string errorName: ""
    property alias placeholderText: editor.placeholderText
    property string accessibleName: ""
    property alias maximumLength: editor.maximumLength
    property alias editable: editor.enabled
    property bool takesEnter: false
    readonly property alias editor: editor

    signal edited(string text)
    signal entered

    Layout.fillWidth: true
    spacing: Theme.blocks.bodySpacing

    DialogText {
        text: field.label
        font.weight: Theme.controls.semibold
        font.pixelSize: field.caption ? Theme.toolbar.captionFontSize : Theme.pickers.labelFontSize
        color: field.caption ? Theme.mutedBrush : Theme.textBrush
    }
    TextField {
        id: editor
        Layout.fillWidth: true
        Accessible.name: field.accessibleName
        text: field.name
        onTextEdited: field.edited(editor.text)
        font.pixelSize: Theme.pickers.fieldFontSize
        Keys.onReturnPressed: event => field.takeEnter(event)
        Keys.onEnterPressed: event => field.takeEnter(event)
    }
    DialogText {
        objectName: field.errorName
        text: field.error
        visible: field.hasError
        font.pixelSize: Theme.pickers.errorFontSize
        color: Theme.diffRemovedBrush
    }

    function takeEnter(event: KeyEvent): void {
        event.accepted = field.takesEnter;
        if (field.takesEnter)
            field.entered();
    }
}
