import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The stash picker, the content of the sidebar stash button's flyout: the title and its sentence, the list's message,
// and one row per stash entry: a click previews the entry in the history, apply brings its changes back and keeps
// it, the trash button asks before dropping it. No search box and no busy strip.
Item {
    id: picker

    property StashViewModel stash: null

    objectName: "StashPicker"
    implicitWidth: Theme.pickers.listPickerWidth
    implicitHeight: lines.implicitHeight + Theme.pickers.pickerMarginTop + Theme.pickers.pickerMarginBottom

    ColumnLayout {
        id: lines
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            bottom: parent.bottom
            leftMargin: Theme.pickers.pickerMarginLeft
            rightMargin: Theme.pickers.pickerMarginRight
            topMargin: Theme.pickers.pickerMarginTop
            bottomMargin: Theme.pickers.pickerMarginBottom
        }
        spacing: Theme.pickers.pickerSpacing

        Text {
            Layout.fillWidth: true
            text: "Stashes"
            textFormat: Text.PlainText
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.pickers.pickerTitleFontSize
            font.weight: Theme.controls.semibold
            color: Theme.textBrush
        }
        Text {
            Layout.fillWidth: true
            text: "Click an entry to preview it. Apply brings the changes back and keeps the entry."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.pickers.noteFontSize
            color: Theme.mutedBrush
        }
        Text {
            objectName: "StashListMessage"
            Layout.fillWidth: true
            text: picker.stash !== null ? picker.stash.list.message : ""
            visible: text.length > 0
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.pickers.noteFontSize
            color: Theme.mutedBrush
        }
        RowListView {
            id: stashList
            objectName: "StashList"
            Layout.fillWidth: true
            Layout.rightMargin: -Theme.pickers.pickerMarginRight
            // A flyout given less than its height shrinks the list, which scrolls.
            Layout.fillHeight: true
            Layout.preferredHeight: Math.min(stashList.contentHeight, Theme.pickers.listMaxHeight)
            Layout.maximumHeight: Layout.preferredHeight
            clip: true
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            spacing: Theme.pickers.listSpacing
            rows: picker.stash !== null ? picker.stash.rows : null
            ScrollBar.vertical: ScrollBar {}

            // A delegate reads the picker through its id; Qt 6.4's qmllint takes every id outside a delegate for an
            // unqualified name.
            rowDelegate: EntryRow {
                id: stashRow
                required property stashRow row
                objectName: "StashRow"
                width: ListView.view.width - Theme.pickers.pickerMarginRight
                iconKind: "stash"
                title: stashRow.row.title
                detail: stashRow.row.detail
                command: picker.stash !== null ? picker.stash.previewCommand : null // qmllint disable unqualified
                commandParameter: stashRow.row
                toolTip: stashRow.row.tooltip
                accessibleName: stashRow.row.title
                actionName: "ApplyStashButton"
                actionCommand: picker.stash !== null ? picker.stash.applyCommand : null // qmllint disable unqualified
                actionTip: "Apply the stash"
                actionAccessibleName: "Apply stash"
                actionIcon: "pull"
                trashName: "DropStashButton"
                trashCommand: picker.stash !== null ? picker.stash.requestDropCommand : null // qmllint disable unqualified
                trashTip: "Drop the stash"
                trashAccessibleName: "Drop stash"
            }
        }
    }
}
