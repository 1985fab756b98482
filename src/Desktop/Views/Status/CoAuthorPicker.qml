pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvo

// The content of the commit composer's "Add co-author" flyout: a search box (focused each time the picker shows),
// the people of the recent history the search offers, one button each, and a thin busy strip at its foot while they
// are read. Its data context is the composer's co-author picker view model; choosing a row runs its choose command,
// which closes the flyout. Enter in the search box chooses nothing; Down moves into the offered people, Up and Down
// step through them (Up from the first goes back to the search box) and Enter chooses the focused one.
Item {
    id: picker

    property CoAuthorsViewModel viewModel: null
    readonly property alias searchBox: header.searchBox

    // Focuses the offered person at the index, scrolled into sight; before the first, the search box.
    function focusChoice(index: int) {
        if (index < 0) {
            header.searchBox.forceActiveFocus(Qt.TabFocusReason);
            return;
        }
        const row = offered.itemAt(Math.min(index, offered.count - 1));
        if (row === null)
            return;
        row.forceActiveFocus(Qt.TabFocusReason);
        const flick = scroller.contentItem as Flickable;
        if (flick === null)
            return;
        if (row.y < flick.contentY)
            flick.contentY = row.y;
        else if (row.y + row.height > flick.contentY + flick.height)
            flick.contentY = row.y + row.height - flick.height;
    }

    implicitWidth: Theme.composer.pickerWidth
    implicitHeight: lines.implicitHeight + Theme.composer.pickerMarginTop + Theme.composer.pickerMarginBottom
                    + busySlot.height
    FocusOnOpen.target: header.searchBox

    PickerColumn {
        id: lines
        marginLeft: Theme.composer.pickerMarginLeft
        marginRight: Theme.composer.pickerMarginRight
        marginTop: Theme.composer.pickerMarginTop
        marginBottom: Theme.composer.pickerMarginBottom
        anchors.bottom: busySlot.top
        spacing: Theme.composer.pickerSpacing

        PickerHeader {
            id: header
            title: "Add co-author"
            titleFontSize: Theme.composer.pickerTitleFontSize
            note: "A co-author goes into the message as a Co-authored-by line."
            noteFontSize: Theme.composer.pickerNoteFontSize
            spacing: Theme.composer.pickerSpacing
            searchName: "CoAuthorSearchBox"
            search: picker.viewModel !== null ? picker.viewModel.search : ""
            onSearchEdited: text => {
                if (picker.viewModel !== null)
                    picker.viewModel.search = text;
            }
            placeholderText: "Find a person, or type Name <email>"
            maximumLength: 512
            searchFontSize: Theme.composer.pickerSearchFontSize
            searchAccessibleName: "Find a co-author"
            movesOnDown: true
            onDownPressed: picker.focusChoice(0)
            message: picker.viewModel !== null ? picker.viewModel.people.message : ""
            messageName: "CoAuthorLoadMessage"
        }
        // The rows scroll once they pass their height; the scroll bar sits in the panel's right margin.
        ScrollView {
            id: scroller
            objectName: "CoAuthorScroller"
            Layout.fillWidth: true
            Layout.rightMargin: -Theme.composer.pickerMarginRight
            // A flyout given less than its height shrinks the rows' view, which scrolls.
            Layout.fillHeight: true
            Layout.preferredHeight: Math.min(choices.implicitHeight, Theme.composer.pickerListMaxHeight)
            Layout.maximumHeight: Layout.preferredHeight
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            contentWidth: availableWidth
            clip: true

            Column {
                id: choices
                objectName: "CoAuthorChoices"
                width: scroller.availableWidth - Theme.composer.pickerMarginRight

                Repeater {
                    id: offered
                    model: picker.viewModel !== null ? picker.viewModel.choiceRows : null

                delegate: CommandButton {
                        id: choice
                        required property identityRow row
                        required property int index
                        objectName: "CoAuthorChoice"
                        width: choices.width
                        flat: true
                        command: picker.viewModel !== null ? picker.viewModel.chooseCommand : null
                        commandParameter: choice.row.display
                        toolTip: choice.row.display
                        accessibleName: choice.row.display
                        leftPadding: Theme.composer.pickerRowPaddingLeft
                        rightPadding: Theme.composer.pickerRowPaddingRight
                        topPadding: Theme.composer.pickerRowPaddingV
                        bottomPadding: Theme.composer.pickerRowPaddingV
                        Keys.onUpPressed: picker.focusChoice(choice.index - 1)
                        Keys.onDownPressed: picker.focusChoice(choice.index + 1)

                        background: Rectangle {
                            radius: Theme.controls.buttonRadius
                            color: choice.hovered || choice.visualFocus ? Theme.hoverBrush : "transparent"
                        }
                        contentItem: Column {
                            spacing: Theme.composer.pickerRowSpacing

                            PlainText {
                                objectName: "CoAuthorChoiceName"
                                width: parent.width
                                text: choice.row.name
                                elide: Text.ElideRight
                                font.pixelSize: Theme.composer.pickerRowFontSize
                            }
                            PlainText {
                                objectName: "CoAuthorChoiceEmail"
                                width: parent.width
                                text: choice.row.email
                                elide: Text.ElideRight
                                font.pixelSize: Theme.composer.pickerEmailFontSize
                                color: Theme.mutedBrush
                            }
                        }
                    }
                }
            }
        }
    }

    // The busy strip at the flyout's foot, inside its rounded bottom corners.
    Item {
        id: busySlot
        objectName: "CoAuthorBusySlot"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Theme.composer.busySlotHeight
        clip: true

        BusyBar {
            objectName: "CoAuthorBusyBar"
            anchors.fill: parent
            isActive: picker.viewModel !== null && picker.viewModel.people.isBusy
        }
    }
}
