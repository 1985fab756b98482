import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The tag picker, the content of the sidebar tag button's flyout: the title and its sentence, the search box
// (focused each time the picker shows), the list's message, and one row per tag whose name holds the search text:
// a click finds the tag's commit in the history, the push button sends the tag to the push remote (shown only when
// there is one), the trash button asks before deleting it. A thin busy strip at the foot while the tags are read.
Item {
    id: picker

    property TagsViewModel tags: null
    readonly property alias searchBox: search

    objectName: "TagPicker"
    implicitWidth: Theme.pickers.listPickerWidth
    implicitHeight: lines.implicitHeight + Theme.pickers.pickerMarginTop + Theme.pickers.pickerMarginBottom
                    + busySlot.height
    FocusOnOpen.target: search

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
            text: "Tags"
            textFormat: Text.PlainText
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.pickers.pickerTitleFontSize
            font.weight: Theme.controls.semibold
            color: Theme.textBrush
        }
        Text {
            Layout.fillWidth: true
            text: "Click a tag to find its commit in the history."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.pickers.noteFontSize
            color: Theme.mutedBrush
        }
        TextField {
            id: search
            objectName: "TagSearchBox"
            Layout.fillWidth: true
            text: picker.tags !== null ? picker.tags.tagSearch : ""
            onTextEdited: if (picker.tags !== null)
                              picker.tags.tagSearch = search.text
            placeholderText: "Find a tag…"
            maximumLength: 255
            font.pixelSize: Theme.pickers.searchFontSize
            Accessible.name: "Find a tag"
        }
        Text {
            objectName: "TagListMessage"
            Layout.fillWidth: true
            text: picker.tags !== null ? picker.tags.list.message : ""
            visible: text.length > 0
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: Theme.pickers.noteFontSize
            color: Theme.mutedBrush
        }
        RowListView {
            id: tagList
            objectName: "TagList"
            Layout.fillWidth: true
            Layout.rightMargin: -Theme.pickers.pickerMarginRight
            // A flyout given less than its height shrinks the list, which scrolls.
            Layout.fillHeight: true
            Layout.preferredHeight: Math.min(tagList.contentHeight, Theme.pickers.listMaxHeight)
            Layout.maximumHeight: Layout.preferredHeight
            clip: true
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            spacing: Theme.pickers.listSpacing
            rows: picker.tags !== null ? picker.tags.visible : null
            ScrollBar.vertical: ScrollBar {}

            // A delegate reads the picker through its id; Qt 6.4's qmllint takes every id outside a delegate for an
            // unqualified name.
            rowDelegate: EntryRow {
                id: tagRow
                required property tagRow row
                objectName: "TagRow"
                width: ListView.view.width - Theme.pickers.pickerMarginRight
                iconKind: "tag"
                title: tagRow.row.title
                detail: tagRow.row.detail
                command: picker.tags !== null ? picker.tags.showCommand : null // qmllint disable unqualified
                commandParameter: tagRow.row
                toolTip: "Find this tag's commit in the history"
                accessibleName: tagRow.row.title
                actionName: "PushTagButton"
                actionVisible: picker.tags !== null && picker.tags.canPushTags // qmllint disable unqualified
                actionCommand: picker.tags !== null ? picker.tags.pushCommand : null // qmllint disable unqualified
                actionTip: picker.tags !== null ? picker.tags.pushTip : "" // qmllint disable unqualified
                actionAccessibleName: "Push tag"
                actionIcon: "push"
                trashName: "DeleteTagButton"
                trashCommand: picker.tags !== null ? picker.tags.requestDeleteCommand : null // qmllint disable unqualified
                trashTip: "Delete the tag"
                trashAccessibleName: "Delete tag"
            }
        }
    }

    Item {
        id: busySlot
        objectName: "TagBusySlot"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Theme.pickers.busySlotHeight
        clip: true

        BusyBar {
            objectName: "TagBusyBar"
            anchors.fill: parent
            // Only while the picker shows: a closed flyout runs no sweep and leaves no hide pending.
            isActive: picker.visible && picker.tags !== null && picker.tags.list.isBusy
        }
    }
}
